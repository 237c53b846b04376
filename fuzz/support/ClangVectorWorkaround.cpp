// The two destructors ClangVectorWorkaround.h declares, written as libstdc++ writes them.
#include <rttr/registration>

template <>
__attribute__((used)) constexpr std::_Vector_base<rttr::argument,
                                                  std::allocator<rttr::argument>>::~_Vector_base() noexcept {
    _M_deallocate(_M_impl._M_start, _M_impl._M_end_of_storage - _M_impl._M_start);
}

template <> __attribute__((used)) constexpr std::vector<rttr::argument>::~vector() noexcept {
    std::_Destroy(this->_M_impl._M_start, this->_M_impl._M_finish, _M_get_Tp_allocator());
}

// Other files call the complete-object destructors (D1); for a class without virtual bases they
// are the base-object ones (D2) defined above, which is all clang emits here.
__asm__(".weak _ZNSt6vectorIN4rttr8argumentESaIS1_EED1Ev\n"
        ".set _ZNSt6vectorIN4rttr8argumentESaIS1_EED1Ev, _ZNSt6vectorIN4rttr8argumentESaIS1_EED2Ev\n"
        ".weak _ZNSt12_Vector_baseIN4rttr8argumentESaIS1_EED1Ev\n"
        ".set _ZNSt12_Vector_baseIN4rttr8argumentESaIS1_EED1Ev, "
        "_ZNSt12_Vector_baseIN4rttr8argumentESaIS1_EED2Ev\n");
