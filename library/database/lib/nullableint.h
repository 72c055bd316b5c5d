#pragma once

#include <climits>

// A signed 32-bit integer with a null value. INT_MIN is the null value and cannot be stored as a
// number; record ids that are not set yet and the frame's session id use it.
class NullableInt final
{
public:
    static constexpr int null = INT_MIN;

    // Holds the value; INT_MIN makes a null value.
    constexpr NullableInt(int value = null) noexcept : m_value(value) {}
    constexpr NullableInt(const NullableInt &other) noexcept = default;
    constexpr NullableInt &operator=(const NullableInt &other) noexcept = default;

    constexpr bool operator==(int value) const noexcept { return m_value == value; }
    constexpr bool operator!=(int value) const noexcept { return m_value != value; }
    constexpr bool operator==(const NullableInt &other) const noexcept { return m_value == other.m_value; }
    constexpr bool operator!=(const NullableInt &other) const noexcept { return m_value != other.m_value; }

    // The held value, INT_MIN when null.
    constexpr int value() const noexcept { return m_value; }
    constexpr bool isNull() const noexcept { return m_value == null; }

private:
    int m_value;
};
