/*
 * Drives the replay file class through one recording from start to end: create, snapshot chunks,
 * header list, identification, packet records, then the header again with its final totals. The
 * steps must keep this order, because the header's end offset is taken from the current write
 * position. A step that fails ends the write with false. The byte form goes through the same path
 * and reads the result back from a temporary file.
 */
#include "replay_file_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "replay/replay_file.h"

bool WriteReplayFile(const std::string& path, const ReplayFileSpec& spec) {
    replay_file::ReplayFile file;
    ReplayHeader header = spec.header;
    header.magic = header.magicCopy = kReplayClosedMagic;
    if (!file.Create(path, header.dateWord, header.timeWord)) return false;
    // Packet and header chunks in the spec are skipped because the steps below write those
    // themselves. Empty chunks are left out too.
    for (const auto& [id, bytes] : spec.chunks)
        if (id != replay_file::kPacketChunk && id != replay_file::kHeaderChunk && !bytes.empty() &&
            !file.AppendChunk(id, bytes))
            return false;
    // The list first as the recorder leaves it at the start, then again
    // with the counts once the records are in.
    header.recordTotal = 0;
    // Set before the append because the list is built from this header: the end is the current
    // offset plus the list's own size.
    header.dataEnd = int32_t(file.WriteOffset() + int64_t(ReplayHeader::kListSize));
    if (!file.AppendChunk(replay_file::kHeaderChunk, BuildHeaderRecords(header)) || !file.WriteIdentification(header))
        return false;
    file.MarkPacketStart();
    for (const ReplayFileRecord& record : spec.records) {
        replay_file::RecordHead head;
        head.timeMs = record.timeMs;
        head.length = uint16_t(record.payload.size());
        if (!file.AppendRecord(head, record.payload.data())) return false;
    }
    header.recordTotal = int32_t(spec.records.size());
    header.dataEnd = int32_t(file.WriteOffset());
    return file.RewriteHeader(header, true) && file.Close();
}

std::vector<uint8_t> ReplayFileBytes(const ReplayFileSpec& spec) {
    std::error_code error;
    // The process id keeps processes running at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path(error) / ("qv-replay-bytes-" + std::to_string(::getpid()) + ".qrf");
    std::vector<uint8_t> bytes;
    if (WriteReplayFile(path.string(), spec)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs after a failed write as well, and the error argument keeps it from throwing; the caller
    // then gets an empty vector.
    std::filesystem::remove(path, error);
    return bytes;
}
