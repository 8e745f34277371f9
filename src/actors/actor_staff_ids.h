#pragma once
// The staff characters of the main service: their stand motion keeps
// playing where every other actor holds its first frame.
#include <array>
#include <cstdint>

inline constexpr std::array<int32_t, 5> kStaffActorIds = {100001, 100002, 100003, 100004, 100005};
// The service type these ids belong to.
inline constexpr int kStaffServiceType = 0;
