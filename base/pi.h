#pragma once
// Not every C++ library names it (M_PI is POSIX), and C++17 has no std::numbers.
constexpr double Pi = 3.14159265358979323846;
