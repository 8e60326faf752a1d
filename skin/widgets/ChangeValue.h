#pragma once

// The widgets' setters repaint only when a value changes.

// Stores value in field; whether field held another value before.
template <class T, class U> bool ChangeValue(T* field, const U& value)
{
    if (*field == value)
        return false;
    *field = value;
    return true;
}
