#pragma once
// The life of a process-wide manager kept in one global pointer:
// CreateInstance makes it once (false when it exists already, when memory
// runs out or when its constructor did not complete), DestroyInstance
// deletes it and clears the pointer.
#include <new>

template <class T>
class GlobalManager {
public:
    static bool CreateInstance()
    {
        if (s_instance)
            return false;
        T* made = new (std::nothrow) T();
        if (!made)
            return false;
        if (!made->m_isCreated) {
            delete made;
            return false;
        }
        s_instance = made;
        return true;
    }
    static T* GetInstance() { return s_instance; }
    static void DestroyInstance()
    {
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    GlobalManager() = default;
    ~GlobalManager() = default;
    // Set as the last step of the manager's constructor.
    bool m_isCreated = false;

private:
    static inline T* s_instance = nullptr;
};
