#include "common/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace termalis {
namespace {

// The errors a save, a chart, a report or a climate file can meet on a
// disk, a removable drive, a network or FUSE mount, a full or read-only file
// system, or a process short of resources. The C library's own words
// (strerror in the C locale) are English, so each must have ours.
TEST(SystemError, EveryErrorAFileCanMeetHasItsOwnPortugueseWords) {
  const int errors[] = {ENOSPC, EFBIG,   EACCES, EROFS,   ENOSYS, EPERM,        EIO,       EDQUOT,
                        ENAMETOOLONG,    ELOOP,  EISDIR,  ENOTDIR, ENOENT,      EEXIST,    EBUSY,
                        ETXTBSY,         EMFILE, ENFILE,  EAGAIN, EINTR,        ENXIO,     EXDEV,
                        EOPNOTSUPP,      ENOTEMPTY, EMLINK, ESTALE, ENOTCONN,   ENOLCK,    EINVAL,
                        ENOMEM,          EPIPE,  ESPIPE,  EBADF,  EOVERFLOW,    ETIMEDOUT, ENODEV,
                        EUCLEAN,         ENOMEDIUM, EREMOTEIO, ECONNREFUSED, EHOSTDOWN, ENOEXEC, ENOTTY};
  std::map<std::string, int> seen;
  for (const int error : errors) {
    const char* name = strerrorname_np(error);
    SCOPED_TRACE(name != nullptr ? name : std::to_string(error).c_str());
    const std::string text = SystemErrorText(error);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("erro do sistema número"), std::string::npos) << text;
    EXPECT_NE(text, strerrordesc_np(error));
    // No two errors read alike, so the message tells the user which it was.
    const auto [other, fresh] = seen.emplace(text, error);
    EXPECT_TRUE(fresh) << text << " is also the text of " << strerrorname_np(other->second);
  }
  // The words users read when a save fails on a small disk or a FAT drive.
  EXPECT_EQ(SystemErrorText(EFBIG), "arquivo grande demais");
  EXPECT_EQ(SystemErrorText(ENOSPC), "não há espaço livre no dispositivo");
  EXPECT_EQ(SystemErrorText(ENOSYS), "operação não implementada pelo sistema");
}

TEST(SystemError, AnUnknownNumberIsStillToldInPortuguese) {
  EXPECT_EQ(SystemErrorText(4242), "erro do sistema número 4242");
  EXPECT_EQ(SystemErrorText(-1), "erro do sistema número -1");
  EXPECT_EQ(SystemErrorText(0), "erro desconhecido");
}

}  // namespace
}  // namespace termalis
