#pragma once
// The one base class of every error that ends a handler. Messages are UTF-8.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : m_message(std::move(message))
    {
    }
    const std::string& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Raised when a text does not convert to a number.
class ConversionError : public Exception {
public:
    using Exception::Exception;
};
