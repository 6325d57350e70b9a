#pragma once
// The one base class of every error that ends a handler. Messages are UTF-8.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : msg(std::move(message)) {}
    const std::string& message() const noexcept { return msg; }
    const char* what() const noexcept override { return msg.c_str(); }

private:
    std::string msg;
};

// Raised when a text does not convert to a number.
class ConversionError : public Exception {
public:
    using Exception::Exception;
};
