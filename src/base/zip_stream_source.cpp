/*
 * Adapts a TArchiveInput or TArchiveOutput to libzip's callback source interface, so archives can
 * be read from and written to something other than a plain file. ReadCommand and WriteCommand
 * answer libzip's commands from a heap-allocated state holding the archive reference, a position
 * and the last error. OpenWithCallback creates that state and the source, and OpenFromSource opens
 * the archive from the source. Once the source exists it owns the state, and its FREE command
 * deletes it. The TArchiveInput or TArchiveOutput must outlive the returned zip_t*, because the
 * state holds only a reference.
 */
#include "base/zip_stream_source.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>

namespace vorax {

namespace {

struct TInputState {
    TArchiveInput& Archive;
    zip_uint64_t Position = 0;
    zip_error_t Error{};
};

struct TOutputState {
    TArchiveOutput& Archive;
    zip_uint64_t Position = 0;
    zip_uint64_t End = 0;
    zip_error_t Error{};
};

// Records the error for a later ZIP_SOURCE_ERROR command and returns -1, the value libzip treats
// as failure.
zip_int64_t Fail(zip_error_t& error, int code, int system) {
    zip_error_set(&error, code, system);
    return -1;
}

zip_int64_t ReadCommand(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& s = *static_cast<TInputState*>(state);
    // Size is asked for again on every command rather than cached.
    const zip_uint64_t size = s.Archive.Size();
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_OPEN:
        s.Position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        try {
            // The read is clamped to the bytes that remain. For example, with size 100, position
            // 90 and length 50, count is 10. A position at or past the end gives 0, which libzip
            // takes as the end of the data.
            std::size_t count = static_cast<std::size_t>(std::min(length, size - std::min(size, s.Position)));
            std::size_t read = s.Archive.ReadAt(s.Position, static_cast<char*>(data), count);
            s.Position += read;
            return static_cast<zip_int64_t>(read);
        } catch (const std::exception&) {
            // Exceptions must not cross into the C library, so any read error becomes ZIP_ER_READ
            // with EIO.
            return Fail(s.Error, ZIP_ER_READ, EIO);
        }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &s.Error);
        if (st == nullptr)
            return -1;
        zip_stat_init(st);
        // The whole input is presented as one stored, unencrypted stream, so its size and
        // compressed size are the same.
        st->size = size;
        st->comp_size = size;
        st->comp_method = ZIP_CM_STORE;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK: {
        zip_int64_t offset = zip_source_seek_compute_offset(s.Position, size, data, length, &s.Error);
        if (offset < 0)
            return -1;
        s.Position = static_cast<zip_uint64_t>(offset);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(s.Position);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s.Error, data, length);
    case ZIP_SOURCE_FREE:
        // The state was allocated by make_unique in OpenWithCallback and released to the source,
        // so deleting it here ends its lifetime.
        delete &s;
        return 0;
    default:
        return Fail(s.Error, ZIP_ER_OPNOTSUPP, 0);
    }
}

zip_int64_t SeekWrite(TOutputState& s, void* data, zip_uint64_t length) {
    auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &s.Error);
    if (args == nullptr)
        return -1;
    // The base offset is chosen from whence: 0 for SEEK_SET, the position for SEEK_CUR, and
    // otherwise the end of the data written so far. For example, SEEK_END with offset -22 and End
    // 100 gives position 78.
    zip_int64_t base = args->whence == SEEK_SET   ? 0
                       : args->whence == SEEK_CUR ? static_cast<zip_int64_t>(s.Position)
                                                  : static_cast<zip_int64_t>(s.End);
    if (args->whence != SEEK_SET && args->whence != SEEK_CUR && args->whence != SEEK_END)
        return Fail(s.Error, ZIP_ER_INVAL, 0);
    // A target before the start of the data is refused. A target past End is allowed, and End
    // grows only when bytes are actually written there.
    if (base + args->offset < 0)
        return Fail(s.Error, ZIP_ER_INVAL, 0);
    s.Position = static_cast<zip_uint64_t>(base + args->offset);
    return 0;
}

zip_int64_t WriteCommand(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& s = *static_cast<TOutputState*>(state);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        // libzip asks for the reading commands too; a new archive never uses them.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                              ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                              ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_STAT:
        // Nothing exists yet: the archive is made new.
        return Fail(s.Error, ZIP_ER_READ, ENOENT);
    case ZIP_SOURCE_BEGIN_WRITE:
        s.Position = s.End = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        try {
            s.Archive.WriteAt(s.Position, std::string_view(static_cast<const char*>(data), length));
        } catch (const std::exception&) {
            return Fail(s.Error, ZIP_ER_WRITE, EIO);
        }
        s.Position += length;
        // End is the highest byte written, so patching earlier bytes does not shrink it. For
        // example, writing 100 bytes and then rewriting 4 bytes at offset 10 leaves End at 100,
        // which is the size Commit receives.
        s.End = std::max(s.End, s.Position);
        return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE:
        return SeekWrite(s, data, length);
    case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(s.Position);
    case ZIP_SOURCE_COMMIT_WRITE:
        try {
            s.Archive.Commit(s.End);
        } catch (const std::exception&) {
            return Fail(s.Error, ZIP_ER_WRITE, EIO);
        }
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
        // Both a failed write and a removal end in Rollback. Rollback is noexcept, so no exception
        // can reach libzip from here.
        s.Archive.Rollback();
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s.Error, data, length);
    case ZIP_SOURCE_FREE:
        delete &s;
        return 0;
    default:
        return Fail(s.Error, ZIP_ER_OPNOTSUPP, 0);
    }
}

zip_t* OpenFromSource(zip_source_t* source, zip_error_t& error, int flags) {
    if (source == nullptr)
        throw TZipError(std::string("cannot open the archive: ") + zip_error_strerror(&error));
    zip_t* za = zip_open_from_source(source, flags, &error);
    if (za == nullptr) {
        // zip_open_from_source leaves the source with the caller when it fails. Freeing the source
        // runs ZIP_SOURCE_FREE, which also deletes the state.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw TZipError("cannot open the archive: " + text);
    }
    zip_error_fini(&error);
    return za;
}

// An archive whose bytes pass through `callback`; the source owns the state once it exists.
template <class TState> zip_t* OpenWithCallback(zip_source_callback callback, TState state, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    // The state is moved to the heap. If the source cannot be created, owned still holds it and
    // deletes it here. If the source is created, ownership passes to the source.
    auto owned = std::make_unique<TState>(std::move(state));
    zip_source_t* source = zip_source_function_create(callback, owned.get(), &error);
    if (source != nullptr)
        owned.release();
    return OpenFromSource(source, error, flags);
}

} // namespace

zip_t* OpenArchive(TArchiveInput& archive) {
    // The caller owns the returned archive and must release it with zip_discard or zip_close, as
    // TZipHandle does.
    return OpenWithCallback(ReadCommand, TInputState{archive}, ZIP_RDONLY | ZIP_CHECKCONS);
}

zip_t* CreateArchive(TArchiveOutput& archive) {
    // ZIP_TRUNCATE together with STAT failing means that anything already in the output is ignored
    // and the whole archive is written fresh.
    return OpenWithCallback(WriteCommand, TOutputState{archive}, ZIP_CREATE | ZIP_TRUNCATE);
}

} // namespace vorax
