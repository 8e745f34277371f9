#pragma once
// The one way a subsystem reaches a neighbour it does not own. A neighbour is
// a small interface declared by the folder that calls it and implemented
// higher up; start-up installs the implementation (src/app/client_wiring),
// tests install their own.
//
//   Install<IWavePlayer>(&player);   // null uninstalls
//   Need<IWavePlayer>().PlayWave(...);
//
// There is one slot per interface type. A call that finds its slot empty is
// a wiring fault with one policy: the log gets "no neighbour installed: <I>"
// once per interface, and a debug build stops on an assert. Need() has no
// object to hand back then, so an optimised build stops there too rather
// than run on without the neighbour.
#include <atomic>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shell/stand_in.h"

namespace shell {

namespace detail {

struct NeighbourSlotRecord {
    const char* signature;  // the function signature naming the interface
    // The installed neighbour as a stand-in, or null when it is a real one.
    const StandIn* (*asStandIn)(const void* installed);
    // Atomic: a loader thread may ask while start-up installs (the format
    // readers' textures).
    std::atomic<void*> installed{nullptr};
    std::atomic<bool> reported{false};
};

// Adds the record to the list every slot of the program is on.
bool RegisterNeighbourSlot(NeighbourSlotRecord& record);
// Logs the missing neighbour once and asserts; returns for the caller to stop.
void ReportMissingNeighbour(NeighbourSlotRecord& record);
[[noreturn]] void StopWithoutNeighbour();

template <class I>
constexpr const char* NeighbourSignature() {
    return __PRETTY_FUNCTION__;
}

template <class I>
const StandIn* AsStandIn(const void* installed) {
    if constexpr (std::is_polymorphic_v<I>)
        return dynamic_cast<const StandIn*>(static_cast<const I*>(installed));
    else
        return nullptr;
}

template <class I>
struct NeighbourSlot {
    // Constant-initialised: an install made by another static object's
    // constructor is never overwritten by a late initialisation.
    static inline constinit NeighbourSlotRecord record{NeighbourSignature<I>(), &AsStandIn<I>};
    static inline const bool registered = RegisterNeighbourSlot(record);
};

} // namespace detail

// Installs `neighbour` in the slot of I (null empties it) and returns what
// the slot held before. The interface is named explicitly: Install<I>(&impl).
template <class I>
I* Install(std::type_identity_t<I>* neighbour) {
    static_assert(std::is_class_v<I>, "a neighbour slot holds an interface");
    (void)&detail::NeighbourSlot<I>::registered;
    auto& record = detail::NeighbourSlot<I>::record;
    I* previous = static_cast<I*>(record.installed.exchange(neighbour, std::memory_order_acq_rel));
    if (neighbour) record.reported.store(false, std::memory_order_relaxed);
    return previous;
}

// The installed neighbour; a missing one is a wiring fault (see above).
template <class I>
I& Need() {
    (void)&detail::NeighbourSlot<I>::registered;
    auto& record = detail::NeighbourSlot<I>::record;
    void* installed = record.installed.load(std::memory_order_acquire);
    if (!installed) {
        detail::ReportMissingNeighbour(record);
        detail::StopWithoutNeighbour();
    }
    return *static_cast<I*>(installed);
}

// Installs a neighbour for the object's lifetime and puts back what the
// slot held before: for tests, and for an owner that serves a slot only
// while it lives.
template <class I>
class ScopedInstall {
public:
    explicit ScopedInstall(std::type_identity_t<I>* neighbour) : m_previous(Install<I>(neighbour)) {}
    ~ScopedInstall() { Install<I>(m_previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    I* m_previous;
};

// True when a neighbour is installed. Only for a caller that truly runs on
// without it; the caller says why in a comment.
template <class I>
bool Has() {
    (void)&detail::NeighbourSlot<I>::registered;
    return detail::NeighbourSlot<I>::record.installed.load(std::memory_order_acquire) != nullptr;
}

// One slot as the wiring test sees it.
struct NeighbourSlotView {
    std::string_view name;     // the interface ("IWavePlayer")
    const void* installed;     // null: nothing installed
    const StandIn* standIn;    // the installed neighbour when it is a stand-in
};
// Every slot that code linked into the program names, filled or not, in
// the order of their names.
std::vector<NeighbourSlotView> NeighbourSlots();

} // namespace shell
