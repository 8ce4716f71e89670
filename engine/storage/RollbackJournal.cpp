#include "engine/storage/RollbackJournal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
constexpr char DATABASE_MAGIC[] = "SQLite format 3";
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
    // The random number of the journal of the transaction that wrote it.
    std::uint32_t tag = 0;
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
    header.tag = BigEndian32(h + 68);
    // The size field is valid only when written together with the counter.
    if (BigEndian32(h + 92) == header.changeCounter && BigEndian32(h + 28) != 0)
        header.pages = BigEndian32(h + 28);
    return header;
}

// True when the bytes [from, to) of two pages agree.
bool SameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, std::size_t from,
               std::size_t to) {
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(from),
                      a.begin() + static_cast<std::ptrdiff_t>(to),
                      b.begin() + static_cast<std::ptrdiff_t>(from));
}

// Page 1 as the interrupted transaction may have rewritten it from the
// journal's image: a commit changes the change counter, the size, the free
// list, the layout version, the stamps of the writing library and the tag
// (which becomes the journal's number), never the page's other header fields
// nor, unless it makes the first table, the schema.
std::optional<std::string> RewrittenPageDiffers(const std::vector<unsigned char>& image,
                                                const std::vector<unsigned char>& page, std::uint32_t nonce) {
    const DatabaseHeader before = ReadHeader(image.data()), now = ReadHeader(page.data());
    if (now.tag != nonce)
        return fmt::format(
            "the save was last written by the transaction with journal number {:08x}, the journal's "
            "is {:08x}",
            now.tag, nonce);
    if (now.changeCounter != before.changeCounter + 1)
        return fmt::format("it was written at change {} of a save, this save is at change {}",
                           before.changeCounter, now.changeCounter);
    // The schema table's cell count: a save without tables gets its table in
    // its first commit.
    const bool noTablesBefore = image[DATABASE_HEADER + 3] == 0 && image[DATABASE_HEADER + 4] == 0;
    const bool sameHeader = SameBytes(image, page, 0, 24) && SameBytes(image, page, 44, 60) &&
                            SameBytes(image, page, 64, 68) && SameBytes(image, page, 72, 92);
    const bool sameSchema =
        SameBytes(image, page, 40, 44) && SameBytes(image, page, DATABASE_HEADER, page.size());
    if (!sameHeader || (!sameSchema && !noTablesBefore))
        return std::string("its copy of the save's first page is not this save's");
    return std::nullopt;
}

RollbackJournal::Verdict Unproven(std::string reason) {
    return {RollbackJournal::Kind::Unproven, std::move(reason)};
}

// The journal's first image of page 1: the database header from before the
// interrupted transaction. A long transaction writes its journal in segments,
// each with a header of its own at a sector boundary.
std::vector<unsigned char> FirstPageImage(std::ifstream& journal, std::uint64_t journalSize,
                                          std::uint32_t records, std::uint32_t sectorSize,
                                          std::uint32_t pageSize) {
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
    return image;
}
} // namespace

RollbackJournal::Verdict RollbackJournal::Inspect(const std::string& databasePath,
                                                  const std::string& journalPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto journalSize = fs::file_size(journalPath, ec);
    if (ec || journalSize == 0)
        return {};
    std::ifstream journal(journalPath, std::ios::binary);
    std::array<unsigned char, JOURNAL_HEADER_FIELDS> fields{};
    const bool whole = ReadAt(journal, 0, fields.data(), fields.size());
    // A journal SQLite began but never synced starts with zeros: it is not
    // replayed. Any other start is either a journal's magic or not a journal.
    if (fields[0] == 0)
        return {};
    if (!whole || !std::equal(JOURNAL_MAGIC.begin(), JOURNAL_MAGIC.end(), fields.begin()))
        return Unproven("it is not a journal SQLite wrote");
    const std::uint32_t records = BigEndian32(&fields[8]);
    const std::uint32_t initialPages = BigEndian32(&fields[16]);
    const std::uint32_t sectorSize = BigEndian32(&fields[20]);
    const std::uint32_t pageSize = BigEndian32(&fields[24]);
    if (!IsPowerOfTwoIn(pageSize, 512, 65536) || !IsPowerOfTwoIn(sectorSize, 32, 65536))
        return Unproven(
            fmt::format("its header is damaged (page size {}, sector size {})", pageSize, sectorSize));

    const auto databaseSize = fs::file_size(databasePath, ec);
    if (ec || databaseSize == 0) {
        // A new save's first transaction journals nothing: SQLite drops such a
        // journal beside an empty file, and there is nothing in it to keep.
        if (initialPages == 0)
            return {};
        return Unproven(
            fmt::format("it holds pages of a save of {} pages, and there is no save", initialPages));
    }
    std::ifstream database(databasePath, std::ios::binary);
    std::array<unsigned char, DATABASE_HEADER> headerBytes{};
    if (!ReadAt(database, 0, headerBytes.data(), headerBytes.size()) ||
        std::memcmp(headerBytes.data(), DATABASE_MAGIC, sizeof DATABASE_MAGIC) != 0)
        return Unproven("the file beside it is not a database");
    const DatabaseHeader now = ReadHeader(headerBytes.data());
    if (now.pageSize != pageSize)
        return Unproven(fmt::format("its pages are {} bytes, the save's are {}", pageSize, now.pageSize));
    // Without auto-vacuum a database only grows while a transaction runs.
    const std::uint64_t filePages = databaseSize / pageSize;
    if (!now.autoVacuum && initialPages > filePages)
        return Unproven(
            fmt::format("it records a save of {} pages, the file has only {}", initialPages, filePages));
    if (initialPages == 0) {
        // The interrupted transaction was the database's first: nothing of the
        // file existed before it, so only a file that was never committed
        // before (change counter 0 or 1) can be its own.
        // Its replay only empties the file again, which SQLite does unaided.
        if (now.changeCounter > 1)
            return Unproven(
                fmt::format("it began an empty save, this save is at change {}", now.changeCounter));
        return {};
    }

    const std::vector<unsigned char> image =
        FirstPageImage(journal, journalSize, records, sectorSize, pageSize);
    if (image.empty())
        return Unproven("it holds no copy of the save's first page, so nothing ties it to this save");
    const DatabaseHeader before = ReadHeader(image.data());
    if (before.pageSize != pageSize || (before.pages && *before.pages != initialPages))
        return Unproven("its header and its first page disagree about the save");
    std::vector<unsigned char> page(pageSize);
    if (!ReadAt(database, 0, page.data(), page.size()))
        return Unproven("the save is shorter than one page");
    // Page 1 not yet rewritten: the file's page 1 is the image itself.
    if (page == image)
        return {Kind::Belongs, {}};
    if (const std::optional<std::string> differs =
            RewrittenPageDiffers(image, page, BigEndian32(&fields[12])))
        return Unproven(*differs);
    return {Kind::Belongs, {}};
}

} // namespace engine
