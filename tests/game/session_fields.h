#pragma once
// The session fields a test sets, each put back as it was when the test
// ends (in the reverse order of setting).
#include <functional>
#include <utility>
#include <vector>

namespace gametest {

class SessionFields {
public:
    SessionFields() = default;
    SessionFields(const SessionFields&) = delete;
    SessionFields& operator=(const SessionFields&) = delete;
    ~SessionFields() {
        for (auto it = m_restores.rbegin(); it != m_restores.rend(); ++it) (*it)();
    }
    // The field takes the value; the test may change it again freely.
    template <class T, class V>
    void Set(T& field, V&& value) {
        Keep(field);
        field = std::forward<V>(value);
    }
    // The field is put back at the end without being changed now.
    template <class T>
    void Keep(T& field) {
        m_restores.push_back([&field, saved = field]() { field = saved; });
    }

private:
    std::vector<std::function<void()>> m_restores;
};

} // namespace gametest
