#include "text/file_io.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "text/pair_journal.h"

namespace qingwu {
namespace {

std::string reasonOf(int err) {
    switch (err) {
    case ENOENT: return "没有这个文件或文件夹";
    case EACCES:
    case EPERM: return "没有访问权限";
    case EROFS: return "文件夹是只读的";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    default: return std::strerror(err);
    }
}

constexpr std::string_view kNotARegularFile = "这不是普通文件（是管道、设备或套接字），不会读入";

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

namespace {

std::string tooLarge() { return "超过 " + std::to_string(kReadLimit >> 20) + " MiB，不予读入"; }

}  // namespace

std::optional<std::string> readWholeDescriptor(int fd, std::string* error) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error) *error = reasonOf(errno);
            return std::nullopt;
        }
        if (bytes.size() + static_cast<size_t>(got) > kReadLimit) {
            if (error) *error = tooLarge();
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* error, ReadKinds kinds) {
    const auto failed = [&](const std::string& reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // Without waiting: a FIFO put where a regular file was expected would
    // otherwise block the open until some writer comes.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (kinds == ReadKinds::RegularFiles ? O_NONBLOCK : 0);
    if (kinds == ReadKinds::RegularFiles) {
        // A device is not even opened: opening some has effects of its own.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            return failed(std::string(kNotARegularFile));
    }
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return failed(reasonOf(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(reasonOf(err));
    }
    std::optional<std::string> refusal;
    if (S_ISDIR(st.st_mode)) refusal = reasonOf(EISDIR);
    else if (kinds == ReadKinds::RegularFiles && !S_ISREG(st.st_mode)) refusal = std::string(kNotARegularFile);
    else if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > kReadLimit) refusal = tooLarge();
    if (refusal) {
        ::close(fd);
        return failed(*refusal);
    }
    std::optional<std::string> bytes = readWholeDescriptor(fd, error);
    ::close(fd);
    return bytes;
}

namespace {

// The file a path names after following symbolic links, also a link whose
// target does not exist yet. A loop of links stops after a bound.
std::string resolvedTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0) return current;
        link.resize(static_cast<size_t>(length));
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    return current;
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The mode and owner the new file takes: those of the file it replaces, or
// the usual ones for a new file.
void takeOver(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Only the owner may keep a file's owner; the new file is the user's.
        }
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

bool writeAll(int fd, std::string_view bytes, int* err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// A hidden name in the folder that no file has yet: prefix, process id,
// `number` when given, and a counter.
std::string freshName(const std::string& folder, std::string_view prefix, std::optional<std::uint64_t> number = {}) {
    static unsigned counter = 0;
    for (;;) {
        std::string name = folder + "/" + std::string(prefix) + std::to_string(::getpid()) + "-";
        if (number) name += std::to_string(*number) + "-";
        name += std::to_string(++counter);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
}

// The numbers of a hidden name after its prefix ("PID-N-M" gives three), or
// nothing when it is not made of such numbers.
std::optional<std::vector<std::uint64_t>> numbersAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    std::string_view rest = name.substr(prefix.size());
    while (true) {
        const size_t dash = rest.find('-');
        const std::string_view digits = rest.substr(0, dash);
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        numbers.push_back(number);
        if (dash == std::string_view::npos) return numbers;
        rest = rest.substr(dash + 1);
    }
}

// Whether the process that wrote a hidden name has ended.
bool processGone(std::uint64_t pid) {
    if (pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX) || static_cast<pid_t>(pid) == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A regular file of ours at `path` with inode `inode`, or nothing.
std::optional<struct stat> ownFile(const std::string& path, std::uint64_t inode) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    if (static_cast<std::uint64_t>(st.st_ino) != inode) return std::nullopt;
    return st;
}

std::uint64_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

// Opening without waiting means a FIFO without a reader fails (ENXIO)
// instead of blocking for ever. A reader started just before the writer
// (`cat fifo & qingwu-cli ... fifo`) may not have opened its end yet, so
// the open is tried again for about a second. Once open, the writes may
// wait for the reader again.
int openStream(const std::string& path, int* err) {
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO) break;
        ::usleep(10000);
    }
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// The descriptor a path names lexically: /dev/stdout, /dev/fd/N and the
// same under /proc. Such a path must not be resolved to a file and
// replaced: the caller opened the descriptor (`>> log`) and means it.
std::optional<int> descriptorNamed(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    std::string_view rest = path;
    const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
    bool matched = false;
    for (std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                    std::string_view("/proc/thread-self/fd/"), std::string_view(ownProc)}) {
        if (rest.starts_with(prefix)) {
            rest.remove_prefix(prefix.size());
            matched = true;
            break;
        }
    }
    if (!matched || rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoi(std::string(rest));
}

}  // namespace

WriteTarget writeTargetOf(const std::string& path) {
    if (const std::optional<int> fd = descriptorNamed(path)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0) return {WriteTargetKind::Refused, "文件描述符 " + std::to_string(*fd) + " 没有打开"};
        if ((flags & O_ACCMODE) == O_RDONLY)
            return {WriteTargetKind::Refused, "文件描述符 " + std::to_string(*fd) + " 只能读，不能写"};
        return {WriteTargetKind::Descriptor, {}, *fd};
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP) return {WriteTargetKind::Refused, "符号链接形成循环，不会写出"};
        return {WriteTargetKind::NewFile, {}};
    }
    if (S_ISREG(st.st_mode)) return {WriteTargetKind::RegularFile, {}};
    if (S_ISFIFO(st.st_mode)) return {WriteTargetKind::Stream, {}};
    if (S_ISDIR(st.st_mode)) return {WriteTargetKind::Refused, reasonOf(EISDIR)};
    // A terminal is known by its device number, without opening it: opening
    // some devices has effects of its own (a watchdog starts counting).
    if (S_ISCHR(st.st_mode)) {
        const unsigned kind = major(st.st_rdev);
        const unsigned unit = minor(st.st_rdev);
        // virtual consoles and serial lines, /dev/tty and /dev/console, pseudo-terminals
        const bool terminal = kind == 4 || (kind == 5 && unit <= 1) || (kind >= 136 && kind <= 143);
        if (terminal) return {WriteTargetKind::Stream, {}};
    }
    return {WriteTargetKind::Refused, "这不是普通文件（是设备或套接字），不会被替换"};
}

namespace {

// Writes straight into a pipe or a terminal, which cannot be replaced.
FileResult writeStream(const std::string& path, std::string_view bytes) {
    int err = 0;
    const int fd = openStream(path, &err);
    if (fd < 0) {
        if (err == ENXIO) return {false, "管道没有读者：不等待，没有写出"};
        return {false, reasonOf(err)};
    }
    const bool written = writeAll(fd, bytes, &err);
    ::close(fd);
    return written ? FileResult{true, {}} : FileResult{false, reasonOf(err)};
}

FileResult writeDescriptor(int fd, std::string_view bytes) {
    int err = 0;
    return writeAll(fd, bytes, &err) ? FileResult{true, {}} : FileResult{false, reasonOf(err)};
}

// Writes the complete file under a hidden name in the folder. With
// `unnamed`, the bytes go into a file without a name, which gets its name
// only once it is complete and on disk; nothing is left if the program dies
// while writing. Gives the hidden name, or the reason of the failure.
std::optional<std::string> writeHidden(const std::string& folder, const std::string& target, std::string_view bytes,
                                       bool unnamed, int* err) {
    std::string temp;
    int fd = -1;
    if (unnamed) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    } else {
        temp = folder + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) + "-XXXXXX";
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) {
        *err = errno;
        return std::nullopt;
    }
    const auto fail = [&](int error) -> std::optional<std::string> {
        ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        *err = error;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!unnamed) {
        // The name takes the inode number at once, so a leftover can be
        // told from a file that is only named like one.
        const std::string marked = freshName(folder, kTempPrefix, static_cast<std::uint64_t>(st.st_ino));
        if (::rename(temp.c_str(), marked.c_str()) == 0) temp = marked;
    }
    if (!writeAll(fd, bytes, err)) return fail(*err);
    takeOver(fd, target);
    if (::fsync(fd) != 0) return fail(errno);
    if (unnamed) {
        temp = freshName(folder, kTempPrefix, static_cast<std::uint64_t>(st.st_ino));
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            temp.clear();
            return fail(errno);
        }
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        *err = error;
        return std::nullopt;
    }
    return temp;
}

// A path as the journal in `folder` names it: a file in that folder by its
// name alone, so the journal still holds when the folder is reached by
// another path (another working folder, a moved folder); any other file
// by its absolute path.
std::string journalPath(const std::string& folder, const std::string& path) {
    if (folderOf(path) == folder) return fileNameOf(path);
    if (!path.empty() && path.front() == '/') return path;
    char here[PATH_MAX];
    return ::getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

std::string pathFromJournal(const std::string& folder, const std::string& stored) {
    if (stored.empty() || stored.front() == '/') return stored;
    return folder + "/" + stored;
}

// A journal open with a lock held for as long as its pair write runs: a
// journal whose lock can be taken belongs to a write that has stopped,
// whatever became of its process id.
struct OpenJournal {
    std::string path;
    int fd = -1;
};

bool lockJournal(int fd, short kind) {
    struct flock lock {};
    lock.l_type = kind;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Writes the journal, locks it and flushes it and its folder.
std::optional<OpenJournal> writeJournal(const std::string& folder, PairJournal entries, int* err) {
    for (PairJournalEntry& e : entries) {
        e.target = journalPath(folder, e.target);
        e.temp = journalPath(folder, e.temp);
        if (!e.kept.empty()) e.kept = journalPath(folder, e.kept);
    }
    OpenJournal journal{freshName(folder, kJournalPrefix)};
    journal.fd = ::open(journal.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (journal.fd < 0) {
        *err = errno;
        return std::nullopt;
    }
    const bool written = (lockJournal(journal.fd, F_WRLCK) || (*err = errno, false)) &&
                         writeAll(journal.fd, pairJournalText(entries), err) &&
                         (::fsync(journal.fd) == 0 || (*err = errno, false));
    if (!written) {
        ::unlink(journal.path.c_str());
        ::close(journal.fd);
        return std::nullopt;
    }
    syncFolder(folder);
    return journal;
}

// The journal at `path` when it is one of ours, with its paths made whole,
// and whether its write has stopped.
struct FoundJournal {
    PairJournal entries;
    bool stopped = false;
};

std::optional<FoundJournal> journalAt(const std::string& folder, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<FoundJournal> found;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= 65536) {
        const std::optional<std::string> text = readWholeDescriptor(fd);
        if (std::optional<PairJournal> entries = text ? readPairJournal(*text) : std::nullopt)
            found = FoundJournal{std::move(*entries), lockJournal(fd, F_RDLCK)};
    }
    ::close(fd);
    if (found) {
        for (PairJournalEntry& e : found->entries) {
            e.target = pathFromJournal(folder, e.target);
            e.temp = pathFromJournal(folder, e.temp);
            e.kept = pathFromJournal(folder, e.kept);
        }
    }
    return found;
}

void removeOwn(const std::string& path, std::uint64_t inode) {
    if (!path.empty() && inode != 0 && ownFile(path, inode)) ::unlink(path.c_str());
}

// Finishes the pair a stopped process left; gives the line for the user,
// empty when the pair was whole (both old or both new). `stuck` gets the
// hidden files that must stay because the pair could not be settled.
std::string settleJournal(const std::string& journal, const PairJournal& entries,
                          std::vector<std::string>& stuck) {
    bool isNew[2];
    for (int i = 0; i < 2; ++i) isNew[i] = inodeOf(entries[i].target) == entries[i].tempInode;
    const std::string names = fileNameOf(entries[0].target) + " 和 " + fileNameOf(entries[1].target);
    std::string note;
    if (isNew[0] != isNew[1]) {
        // The new files were complete and on disk before the journal was
        // written: the save the user asked for can be finished.
        bool forward = true, back = true;
        for (int i = 0; i < 2; ++i) {
            if (!isNew[i] && !ownFile(entries[i].temp, entries[i].tempInode)) forward = false;
            if (isNew[i] && (entries[i].keptInode == 0 || !ownFile(entries[i].kept, entries[i].keptInode))) back = false;
        }
        if (forward) {
            for (int i = 0; i < 2; ++i)
                if (!isNew[i]) ::rename(entries[i].temp.c_str(), entries[i].target.c_str());
            note = "上次保存 " + names + " 时在两个文件之间中断，已补完这次保存";
        } else if (back) {
            for (int i = 0; i < 2; ++i)
                if (isNew[i]) ::rename(entries[i].kept.c_str(), entries[i].target.c_str());
            note = "上次保存 " + names + " 时在两个文件之间中断，已恢复保存之前的两个文件";
        } else {
            for (const PairJournalEntry& e : entries) {
                stuck.push_back(e.temp);
                stuck.push_back(e.kept);
            }
            return "上次保存 " + names + " 时在两个文件之间中断，两个文件不是同一次保存的；旧文件留在 " +
                   folderOf(journal) + " 中以 " + std::string(kKeptPrefix) + " 开头的隐藏文件里";
        }
    }
    for (const PairJournalEntry& e : entries) {
        removeOwn(e.temp, e.tempInode);
        removeOwn(e.kept, e.keptInode);
        syncFolder(folderOf(e.target));
    }
    ::unlink(journal.c_str());
    syncFolder(folderOf(journal));
    return note;
}

}  // namespace

std::vector<std::string> settleInterruptedWrites(const std::string& path) {
    const std::string folder = folderOf(resolvedTarget(path));
    std::vector<std::string> notes;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return notes;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.starts_with(kHiddenPrefix)) names.push_back(std::move(name));
    }
    ::closedir(dir);

    // Journals first: the hidden files they name are settled with them.
    std::vector<std::string> stuck;
    for (const std::string& name : names) {
        const auto numbers = numbersAfter(name, kJournalPrefix);
        if (!numbers || numbers->size() != 2) continue;
        const std::string journal = folder + "/" + name;
        const std::optional<FoundJournal> found = journalAt(folder, journal);
        if (!found) continue;  // named like a journal, but not one of ours
        if (!found->stopped) {
            // Its save still runs: its files are in use.
            for (const PairJournalEntry& e : found->entries) stuck.push_back(e.temp);
            continue;
        }
        std::string note = settleJournal(journal, found->entries, stuck);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    // Then temporary files a killed single write left: the name must carry
    // the file's own inode number and the file must have no other name.
    for (const std::string& name : names) {
        const auto numbers = numbersAfter(name, kTempPrefix);
        if (!numbers || numbers->size() != 3 || !processGone((*numbers)[0])) continue;
        const std::string temp = folder + "/" + name;
        if (std::find(stuck.begin(), stuck.end(), temp) != stuck.end()) continue;
        const std::optional<struct stat> st = ownFile(temp, (*numbers)[1]);
        if (st && st->st_nlink == 1) ::unlink(temp.c_str());
    }
    return notes;
}

PreparedFile prepareFile(const std::string& path, std::string_view bytes) {
    PreparedFile prepared;
    const WriteTarget target = writeTargetOf(path);
    if (target.kind != WriteTargetKind::NewFile && target.kind != WriteTargetKind::RegularFile) {
        prepared.result = {false, target.kind == WriteTargetKind::Refused ? target.reason : "这不是普通文件，不会被替换"};
        return prepared;
    }
    prepared.target = resolvedTarget(path);
    const std::string folder = folderOf(prepared.target);
    settleInterruptedWrites(prepared.target);
    int err = 0;
    std::optional<std::string> temp = writeHidden(folder, prepared.target, bytes, true, &err);
    // File systems without unnamed files, or no /proc to name one: a hidden
    // temporary file, removed again on every failure.
    if (!temp && err != ENOSPC && err != EDQUOT && err != EACCES && err != EPERM && err != EROFS) {
        temp = writeHidden(folder, prepared.target, bytes, false, &err);
    }
    if (!temp) {
        prepared.result = {false, reasonOf(err)};
        return prepared;
    }
    prepared.temp = std::move(*temp);
    prepared.result = {true, {}};
    return prepared;
}

FileResult commitFile(PreparedFile& file) {
    if (!file.result.ok || file.temp.empty()) return file.result.ok ? FileResult{false, reasonOf(ENOENT)} : file.result;
    if (::rename(file.temp.c_str(), file.target.c_str()) != 0) {
        const int err = errno;
        discardFile(file);
        return {false, reasonOf(err)};
    }
    file.temp.clear();
    syncFolder(folderOf(file.target));
    return {true, {}};
}

void discardFile(PreparedFile& file) {
    if (!file.temp.empty()) ::unlink(file.temp.c_str());
    file.temp.clear();
}

FileResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    const WriteTarget target = writeTargetOf(path);
    if (target.kind == WriteTargetKind::Descriptor) return writeDescriptor(target.descriptor, bytes);
    if (target.kind == WriteTargetKind::Stream) return writeStream(path, bytes);
    PreparedFile prepared = prepareFile(path, bytes);
    if (!prepared.result.ok) return prepared.result;
    return commitFile(prepared);
}

namespace {

void (*g_pairWriteStop)() = nullptr;

// A second name for the file at `target`, kept until the pair is in place;
// its inode, or 0 when there is no file there yet.
std::uint64_t keepOld(const std::string& target, std::string& kept) {
    struct stat st {};
    kept.clear();
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    kept = freshName(folderOf(target), kKeptPrefix);
    if (::link(target.c_str(), kept.c_str()) != 0) {
        kept.clear();
        return 0;
    }
    return static_cast<std::uint64_t>(st.st_ino);
}

}  // namespace

void setPairWriteStop(void (*stop)()) { g_pairWriteStop = stop; }

PairResult writeFilePairAtomically(const std::string& firstPath, std::string_view firstBytes,
                                   const std::string& secondPath, std::string_view secondBytes) {
    static const std::string kFirstKept = "另一个文件写不出，这个文件保持原样";
    PreparedFile first = prepareFile(firstPath, firstBytes);
    PreparedFile second = prepareFile(secondPath, secondBytes);
    if (!first.result.ok || !second.result.ok) {
        discardFile(first);
        discardFile(second);
        return {first.result.ok ? FileResult{false, kFirstKept, true} : first.result,
                second.result.ok ? FileResult{false, kFirstKept, true} : second.result};
    }
    PairJournal entries;
    PreparedFile* files[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        entries[i].target = files[i]->target;
        entries[i].temp = files[i]->temp;
        entries[i].tempInode = inodeOf(files[i]->temp);
        entries[i].keptInode = keepOld(files[i]->target, entries[i].kept);
    }
    const auto dropKept = [&] {
        for (const PairJournalEntry& e : entries) removeOwn(e.kept, e.keptInode);
    };
    int journalError = 0;
    const std::optional<OpenJournal> journal = writeJournal(folderOf(first.target), entries, &journalError);
    if (!journal) {
        // Without a journal a stop between the renames could not be settled.
        discardFile(first);
        discardFile(second);
        dropKept();
        return {{false, "无法在文件夹中写出保存记录：" + reasonOf(journalError)}, {false, kFirstKept, true}};
    }
    const auto finish = [&] {
        dropKept();
        ::unlink(journal->path.c_str());
        ::close(journal->fd);
        syncFolder(folderOf(first.target));
    };
    const FileResult firstDone = commitFile(first);
    if (!firstDone.ok) {
        discardFile(second);
        finish();
        return {firstDone, {false, kFirstKept, true}};
    }
    if (g_pairWriteStop) g_pairWriteStop();
    const FileResult secondDone = commitFile(second);
    if (!secondDone.ok) {
        if (entries[0].keptInode != 0) {
            ::rename(entries[0].kept.c_str(), first.target.c_str());
        } else {
            ::unlink(first.target.c_str());
        }
        syncFolder(folderOf(first.target));
        finish();
        return {{false, kFirstKept, true}, secondDone};
    }
    finish();
    return {firstDone, secondDone};
}

}  // namespace qingwu
