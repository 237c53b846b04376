// Read first by every file of the fuzz build (clang only).
//
// clang instantiates the C++20 constexpr destructor of std::vector<rttr::argument> at a default
// argument in RTTR's type.h, where rttr::argument is only declared, and stops with "incomplete
// type"; GCC does not. Declaring that one destructor (and its base's) as explicitly specialized
// stops the early instantiation; ClangVectorWorkaround.cpp defines them once the class is whole.
#pragma once
#include <vector>

namespace rttr {
class argument;
}

template <>
constexpr std::_Vector_base<rttr::argument, std::allocator<rttr::argument>>::~_Vector_base() noexcept;
template <> constexpr std::vector<rttr::argument>::~vector() noexcept;
