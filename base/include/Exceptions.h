#pragma once
// The platform's exception classes. Errors are exceptions: a program's own code
// raises them and never catches them. The application object catches them in two
// places only: around each event handler (the default error report) and while the
// main form is created (the start-up report). Both show Message(); the start-up
// report also shows ClassName().
//
// Messages are UTF-8 text.

#include <stdexcept>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReadError"; }
};

class EMathError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EMathError"; }
};

// The three arithmetic errors carry fixed messages.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* ClassName() const override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* ClassName() const override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* ClassName() const override { return "EOverflow"; }
};
