#pragma once
// The values and result slots of CLuaBridge::CallByName. A call passes its
// argument values and result pointers in one list; values are taken by the
// argument letters and pointers by the result letters, each in order.
//
//   letter  argument                    result slot
//   b       bool (or int: low byte)     bool*
//   d       32-bit int                  int32_t*  (truncated toward zero)
//   l       double                      double*
//   s       text (null pushes nil)      std::string* (nil: empty)
//                                       std::optional<std::string>* (nil: none)
//
// Texts are copied out of the Lua state before the call returns, so a result
// never points into memory the Lua state may reuse.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

class LuaArg {
public:
    enum class Kind : uint8_t { Bool, Int, Real, Text };

    template <class B>
        requires std::same_as<B, bool>
    LuaArg(B v) : m_kind(Kind::Bool), m_int(v ? 1 : 0) {}
    template <class I>
        requires(std::integral<I> && !std::same_as<I, bool>)
    LuaArg(I v) : m_kind(Kind::Int), m_int(static_cast<int64_t>(v)) {}
    template <class F>
        requires std::floating_point<F>
    LuaArg(F v) : m_kind(Kind::Real), m_real(static_cast<double>(v)) {}
    LuaArg(const char* text) : m_kind(Kind::Text), m_text(text) {}
    LuaArg(const std::string& text) : m_kind(Kind::Text), m_text(text.c_str()) {}
    LuaArg(std::nullptr_t) : m_kind(Kind::Text), m_text(nullptr) {}

    Kind kind() const { return m_kind; }
    int64_t intValue() const { return m_int; }
    double realValue() const { return m_real; }
    const char* text() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_int = 0;
    double m_real = 0.0;
    const char* m_text = nullptr;
};

class LuaOut {
public:
    enum class Kind : uint8_t { Bool, Int, Real, Text, OptText };

    LuaOut(bool* p) : m_kind(Kind::Bool), m_ptr(p) {}
    LuaOut(int32_t* p) : m_kind(Kind::Int), m_ptr(p) {}
    LuaOut(double* p) : m_kind(Kind::Real), m_ptr(p) {}
    LuaOut(std::string* p) : m_kind(Kind::Text), m_ptr(p) {}
    LuaOut(std::optional<std::string>* p) : m_kind(Kind::OptText), m_ptr(p) {}

    Kind kind() const { return m_kind; }
    void* ptr() const { return m_ptr; }

private:
    Kind m_kind;
    void* m_ptr;
};

// Truncation toward zero into a 32-bit int; NaN gives 0 and values outside the
// range saturate (a plain cast would be undefined).
int32_t TruncToInt32(double v);
