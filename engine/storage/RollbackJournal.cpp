#include "engine/storage/RollbackJournal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {
constexpr std::array<unsigned char, 8> JOURNAL_MAGIC{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t JOURNAL_HEADER_FIELDS = 28;
constexpr std::size_t DATABASE_HEADER = 100;
constexpr std::uint32_t RECORDS_FROM_SIZE = 0xffffffffu;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsPowerOfTwoIn(std::uint32_t v, std::uint32_t lo, std::uint32_t hi) {
    return v >= lo && v <= hi && (v & (v - 1)) == 0;
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t size) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

// The fields of a database header that tell which state of which file it is.
struct DatabaseHeader {
    std::uint32_t pageSize = 0;
    std::uint32_t changeCounter = 0;
    // The size in pages that the header records, when the header vouches for it.
    std::optional<std::uint32_t> pages;
    // Auto-vacuum can shrink the file at a commit.
    bool autoVacuum = false;
};

DatabaseHeader ReadHeader(const unsigned char* h) {
    DatabaseHeader header;
    const std::uint32_t raw = (std::uint32_t{h[16]} << 8) | h[17];
    header.pageSize = raw == 1 ? 65536 : raw;
    header.changeCounter = BigEndian32(h + 24);
    header.autoVacuum = BigEndian32(h + 52) != 0;
    // The size field is valid only when written together with the counter.
    if (BigEndian32(h + 92) == header.changeCounter && BigEndian32(h + 28) != 0)
        header.pages = BigEndian32(h + 28);
    return header;
}

RollbackJournal::Verdict Foreign(std::string reason) {
    return {true, std::move(reason)};
}
} // namespace

RollbackJournal::Verdict RollbackJournal::Inspect(const std::string& databasePath,
                                                  const std::string& journalPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto journalSize = fs::file_size(journalPath, ec);
    if (ec || journalSize < JOURNAL_HEADER_FIELDS)
        return {};
    const auto databaseSize = fs::file_size(databasePath, ec);
    // An empty or missing database has nothing a journal could be replayed
    // into; SQLite drops such a journal itself.
    if (ec || databaseSize == 0)
        return {};
    std::ifstream journal(journalPath, std::ios::binary);
    std::ifstream database(databasePath, std::ios::binary);
    std::array<unsigned char, JOURNAL_HEADER_FIELDS> fields{};
    if (!ReadAt(journal, 0, fields.data(), fields.size()))
        return {};
    // Without the magic the journal is finished or was never started: SQLite
    // does not replay it.
    if (!std::equal(JOURNAL_MAGIC.begin(), JOURNAL_MAGIC.end(), fields.begin()))
        return {};
    const std::uint32_t records = BigEndian32(&fields[8]);
    const std::uint32_t initialPages = BigEndian32(&fields[16]);
    const std::uint32_t sectorSize = BigEndian32(&fields[20]);
    const std::uint32_t pageSize = BigEndian32(&fields[24]);
    if (!IsPowerOfTwoIn(pageSize, 512, 65536) || !IsPowerOfTwoIn(sectorSize, 32, 65536))
        return Foreign(
            fmt::format("its header is damaged (page size {}, sector size {})", pageSize, sectorSize));

    std::array<unsigned char, DATABASE_HEADER> headerBytes{};
    if (!ReadAt(database, 0, headerBytes.data(), headerBytes.size()))
        return {}; // not a database at all: the integrity check deals with it
    const DatabaseHeader now = ReadHeader(headerBytes.data());
    if (now.pageSize != pageSize)
        return Foreign(fmt::format("its pages are {} bytes, the save's are {}", pageSize, now.pageSize));
    // Without auto-vacuum a database only grows while a transaction runs.
    const std::uint64_t filePages = databaseSize / pageSize;
    if (!now.autoVacuum && initialPages > filePages)
        return Foreign(
            fmt::format("it records a save of {} pages, the file has only {}", initialPages, filePages));

    // The journal's first image of page 1 holds the database header from
    // before the interrupted transaction. A long transaction writes its
    // journal in segments, each with a header of its own at a sector boundary.
    const std::uint64_t recordSize = std::uint64_t{pageSize} + 8;
    std::vector<unsigned char> image;
    std::uint64_t segment = 0;
    std::uint32_t segmentRecords = records;
    while (image.empty()) {
        const std::uint64_t first = segment + sectorSize;
        const std::uint64_t stored = journalSize > first ? (journalSize - first) / recordSize : 0;
        const std::uint64_t count =
            segmentRecords == RECORDS_FROM_SIZE ? stored : std::min<std::uint64_t>(segmentRecords, stored);
        for (std::uint64_t i = 0; i < count && image.empty(); ++i) {
            const std::uint64_t at = first + i * recordSize;
            std::array<unsigned char, 4> number{};
            if (!ReadAt(journal, at, number.data(), number.size()))
                break;
            if (BigEndian32(number.data()) == 1) {
                image.resize(pageSize);
                if (!ReadAt(journal, at + 4, image.data(), image.size()))
                    image.clear();
            }
        }
        if (count == 0 || segmentRecords == RECORDS_FROM_SIZE)
            break;
        segment = (first + count * recordSize + sectorSize - 1) / sectorSize * sectorSize;
        std::array<unsigned char, JOURNAL_HEADER_FIELDS> next{};
        if (!ReadAt(journal, segment, next.data(), next.size()) ||
            !std::equal(JOURNAL_MAGIC.begin(), JOURNAL_MAGIC.end(), next.begin()))
            break;
        segmentRecords = BigEndian32(&next[8]);
    }
    if (initialPages == 0) {
        // The interrupted transaction was the database's first: nothing of the
        // file existed before it, so only a file that was never committed
        // before (change counter 0 or 1) can be its own.
        if (now.changeCounter > 1)
            return Foreign(
                fmt::format("it began an empty save, this save is at change {}", now.changeCounter));
        return {};
    }
    if (image.empty()) {
        // Page 1 was not touched yet, so the file's header is still the one the
        // transaction began with.
        if (now.pages && *now.pages != initialPages)
            return Foreign(fmt::format("it records a save of {} pages, this save's header says {}",
                                       initialPages, *now.pages));
        return {};
    }
    const DatabaseHeader before = ReadHeader(image.data());
    if (before.pages && *before.pages != initialPages)
        return Foreign("its header and its first page disagree about the save's size");
    if (now.changeCounter == before.changeCounter) {
        // Page 1 not yet rewritten: the file's page 1 is the image itself.
        std::vector<unsigned char> page(pageSize);
        if (!ReadAt(database, 0, page.data(), page.size()) || page != image)
            return Foreign("its copy of the save's first page is not this save's");
        return {};
    }
    if (now.changeCounter != before.changeCounter + 1)
        return Foreign(fmt::format("it was written at change {} of a save, this save is at change {}",
                                   before.changeCounter, now.changeCounter));
    return {};
}

} // namespace engine
