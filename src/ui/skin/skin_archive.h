#pragma once
// Unpacking a zipped skin into its own folder. Only plain relative entry
// names are written: an absolute name, a drive letter, a ".." part or a link
// entry refuses the whole archive, as does more than `maxBytes` of content.
// On failure nothing of the archive is left in the folder.
#include <cstdint>
#include <filesystem>
#include <span>

inline constexpr uint64_t kMaxSkinBytes = 256ull * 1024 * 1024;

// `folder` must not exist yet; it is created.
bool UnpackSkinZip(const std::filesystem::path& zip, const std::filesystem::path& folder,
                   uint64_t maxBytes = kMaxSkinBytes);
// The same into `base` / `below`: no folder of the relative `below` may be a
// link (a planted one leaves the archive packed), and each is made 0700.
bool UnpackSkinZip(const std::filesystem::path& zip, const std::filesystem::path& base,
                   const std::filesystem::path& below, uint64_t maxBytes = kMaxSkinBytes);
// The same from the archive's bytes (the two above read the archive whole
// into memory first: the unpacker seeks about it in small steps).
bool UnpackSkinZip(std::span<const uint8_t> zip, const std::filesystem::path& base,
                   const std::filesystem::path& below, uint64_t maxBytes = kMaxSkinBytes);
