// The trigger slider: steps, keys, drag and track clicks, and change notification counts.
#include "display/stepslider.h"
#include "tests/support/testapp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Sends keys, mouse events and timer time to a real StepSlider and checks the values it reports.
// The fixture fixes the geometry at 353 pixels of height for the values 0 to 255, starts at 128,
// and collects each valueChanged in changes. The tests compare that list, so a missing change or
// one too many fails as surely as a wrong value. Positions on the thumb come from the slider's own
// mapping and have to be computed again once the value has moved.
struct StepSliderFixture : ::testing::Test {
    StepSlider slider;
    std::vector<int> changes;
    void SetUp() override
    {
        slider.resize(40, 353);
        slider.setRange(0, 255);
        slider.setValue(128);
        // Connected after setValue(128), so the start value is not in changes. The slider has to
        // store its new value before it emits, or the check in the lambda fails.
        QObject::connect(&slider, &StepSlider::valueChanged, [this](int value) {
            EXPECT_EQ(value, slider.value());
            changes.push_back(value);
        });
    }
    QPoint thumbCentre() const { return {20, slider.thumbTopOf(slider.value()) + StepSlider::ThumbHeight / 2}; }
};

TEST(StepSlider, RoundsToTheIncrementThenSteps)
{
    struct Case {
        int value, direction, result;
    };
    // The value goes to the nearest multiple of ten, a half to the even one, then one step on,
    // then into the range. 125 is 12.5 steps, rounds to 120 and gives 130; 135 rounds to 140 and
    // gives 150. 255 rounds to 260, so a step down gives 250 and a step up is held at 255.
    const Case cases[] = {{128, +1, 140}, {128, -1, 120}, {125, +1, 130}, {135, +1, 150}, {115, -1, 110},
        {120, +1, 130}, {250, +1, 255}, {255, +1, 255}, {255, -1, 250}, {0, -1, 0}, {5, -1, 0}, {15, -1, 10},
        {4, +1, 10}, {246, +1, 255}, {245, -1, 230}};
    for (const Case& c : cases)
        EXPECT_EQ(StepSlider::steppedValue(c.value, 10, c.direction, 0, 255), c.result)
            << c.value << " " << c.direction;
}

using StepSliderTest = StepSliderFixture;

TEST_F(StepSliderTest, KeysStepAndJumpWithOneChangeEach)
{
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Down);
    QTest::keyClick(&slider, Qt::Key_Down);
    QTest::keyClick(&slider, Qt::Key_Home);
    // Already at 0: neither this Home nor the Down after it may report a change. The same holds at
    // 255 for both Up keys after End.
    QTest::keyClick(&slider, Qt::Key_Home);
    QTest::keyClick(&slider, Qt::Key_Down);
    QTest::keyClick(&slider, Qt::Key_End);
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Up, Qt::ShiftModifier);
    // Shift: the fine step of one.
    QTest::keyClick(&slider, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&slider, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&slider, Qt::Key_Up, Qt::ShiftModifier);
    // Neither Home with Ctrl nor Down with Alt changes the value; it stays at 254.
    QTest::keyClick(&slider, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&slider, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(changes, (std::vector<int> {140, 130, 120, 0, 255, 254, 253, 254}));
    EXPECT_EQ(slider.focusPolicy(), Qt::StrongFocus);
}

TEST_F(StepSliderTest, DragFollowsThePointerToTheNearestInteger)
{
    const QPoint start = thumbCentre();
    QTest::mousePress(&slider, Qt::LeftButton, {}, start);
    for (int dy = 1; dy <= 400; dy += 3) {
        // A move has no button of its own that changed, so the held left button goes into the
        // buttons argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(start.x(), start.y() - dy),
            slider.mapToGlobal(QPointF(start.x(), start.y() - dy)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
    }
    // Released back at the start, far from the last move: the value has to stay at 255, not jump
    // to the release point.
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, start);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(std::is_sorted(changes.begin(), changes.end()));
    EXPECT_EQ(changes.back(), 255);
    EXPECT_NE(changes.front() % 10, 0); // not snapped to the increment
    // is_sorted lets equal neighbours pass, so repeats are ruled out here, including those from
    // moves past the top end.
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NE(changes[i], changes[i - 1]);

    changes.clear();
    const QPoint top = thumbCentre();
    QTest::mousePress(&slider, Qt::LeftButton, {}, top);
    for (int dy = 1; dy <= 400; dy += 7) {
        QMouseEvent move(QEvent::MouseMove, QPointF(top.x(), top.y() + dy),
            slider.mapToGlobal(QPointF(top.x(), top.y() + dy)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, top);
    EXPECT_TRUE(std::is_sorted(changes.rbegin(), changes.rend()));
    EXPECT_EQ(changes.back(), 0);
}

TEST_F(StepSliderTest, TrackPressStepsAndRepeatsWhileHeldBeyondTheThumb)
{
    // Above the thumb: the press itself steps at once, from 128 over 130 to 140, and holding it
    // brings 150.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(changes, (std::vector<int> {140}));
    ASSERT_TRUE(pumpUntil([&] { return changes.size() >= 2; }));
    EXPECT_EQ(changes[1], 150);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(20, 5));
    // Counted after the release, since more than two steps may have come by then; the half second
    // that follows must add none.
    const std::size_t atRelease = changes.size();
    pumpFor(std::chrono::milliseconds(500));
    EXPECT_EQ(changes.size(), atRelease);

    changes.clear();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(20, 350));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(20, 350));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_LT(changes[0], slider.value() + 1);
}

TEST_F(StepSliderTest, ThumbPositionFollowsTheValueWith255OnTop)
{
    EXPECT_EQ(slider.thumbTopOf(255), 0);
    EXPECT_EQ(slider.thumbTopOf(0), 353 - StepSlider::ThumbHeight);
    EXPECT_LT(slider.thumbTopOf(200), slider.thumbTopOf(100));
    // Pixel and value have to map back exactly, at both ends and around the middle, or a thumb
    // merely grabbed could shift the value.
    for (int v : {0, 1, 127, 128, 254, 255})
        EXPECT_EQ(slider.valueAtThumbTop(slider.thumbTopOf(v)), v);
}
}
