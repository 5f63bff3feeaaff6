#pragma once

#include <QString>

#include <zip.h>

#include <memory>

// What the writer and the reader of backups share of libzip, the one room that uses it: a
// zip that is discarded unless it was closed, and its errors in the user's words.
namespace tarvola::backup {

struct ZipDiscarder {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscarder>;

// What libzip's error says.
QString zipReason(zip_error_t* error);
// What zip_open's error code says.
QString zipCodeReason(int code);

} // namespace tarvola::backup
