#pragma once
// A list of world objects in the order they were added, with an index by
// id kept beside it: finding the first object of an id and taking an
// object out cost the same with ten objects as with fifty thousand. The
// list never reads an id itself: the caller gives it when the object is
// added and again whenever it changes. An object is in the list at most
// once.
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <unordered_map>

template <class T> class IdIndexedList {
public:
    using List = std::list<T*>;
    using const_iterator = typename List::const_iterator;

    // Reading, in list order.
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    T* front() const { return m_list.front(); }
    T* back() const { return m_list.back(); }

    // An object already in the list stays where it is.
    void PushBack(T* object, int32_t id)
    {
        if (m_entries.count(object)) return;
        m_list.push_back(object);
        const uint64_t order = m_nextOrder++;
        m_entries[object] = Entry{std::prev(m_list.end()), order, id};
        m_byId[id].emplace(order, object);
    }

    // Takes the object out; false when it is not in the list.
    bool Erase(const void* object)
    {
        const auto found = m_entries.find(object);
        if (found == m_entries.end()) return false;
        Unfile(found->second);
        m_list.erase(found->second.at);
        m_entries.erase(found);
        return true;
    }

    // Files the object under `id` from now on, keeping its place in the
    // list; nothing when the object is not in the list.
    void Refile(const void* object, int32_t id)
    {
        const auto found = m_entries.find(object);
        if (found == m_entries.end() || found->second.id == id) return;
        Entry& entry = found->second;
        Unfile(entry);
        entry.id = id;
        m_byId[id].emplace(entry.order, *entry.at);
    }

    // The first object in list order filed under `id`; null when none.
    T* First(int32_t id) const
    {
        const auto bucket = m_byId.find(id);
        return bucket == m_byId.end() ? nullptr : bucket->second.begin()->second;
    }

    // The id the object is filed under; false when it is not in the list.
    bool FiledId(const void* object, int32_t& id) const
    {
        const auto found = m_entries.find(object);
        if (found == m_entries.end()) return false;
        id = found->second.id;
        return true;
    }

    void Clear()
    {
        m_list.clear();
        m_entries.clear();
        m_byId.clear();
    }

private:
    struct Entry {
        typename List::iterator at;
        uint64_t order = 0;  // rises with each addition: list order among equal ids
        int32_t id = 0;
    };

    void Unfile(const Entry& entry)
    {
        const auto bucket = m_byId.find(entry.id);
        bucket->second.erase(entry.order);
        if (bucket->second.empty()) m_byId.erase(bucket);
    }

    List m_list;
    std::unordered_map<const void*, Entry> m_entries;
    std::unordered_map<int32_t, std::map<uint64_t, T*>> m_byId;
    uint64_t m_nextOrder = 0;
};
