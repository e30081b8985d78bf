#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

/// The game's own exception.
class QVException : public std::runtime_error {
public:
    static constexpr std::array<const char*, 1> Exception_Message = {"invalidate argument"};
    /// An index into `Exception_Message`.
    static constexpr std::int16_t INVALIDATE_ARGUMENT = 0;

    explicit QVException(const std::string& message = {}, std::exception_ptr inner = {})
        : runtime_error(message), inner(std::move(inner)) {}

    /// The exception that caused this one, if any.
    std::exception_ptr InnerException() const { return inner; }

    /// The hook for sending the exception somewhere; the game sends it nowhere.
    void report() const {}

private:
    std::exception_ptr inner;
};
