#pragma once
// A shown main window whose COM3 is a fresh pseudo-terminal.
#include "pty.h"
#include "testapp.h"
#include "unit1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hands packets to the packet handler as the splitter would.
    void feed(const std::vector<std::uint8_t>& samples, std::uint8_t second = 0);
    void press(class QPushButton* button);

    std::unique_ptr<Pty> pty;
    std::unique_ptr<TForm1> form;
};
