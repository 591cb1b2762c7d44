#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace termalis::test {

// Numbers a user may type or paste into any numeric field or option.
inline const std::vector<std::string> HostileNumbers = {"1e308", "-0", "1e5", "..", "-", "NaN", "99999"};

// True when the text holds "nan" or "inf" in any case: what printf makes of
// a value that is not finite, which nothing may show or write.
bool ShowsNonFinite(std::string_view text);

// Every refusal the comfort, comfort-zone and plot-mode checks may give.
const std::set<std::string>& KnownRefusals();

// How a child process ended.
struct ChildOutcome {
  bool exited = false;   // by exit(), with `code`
  int code = -1;
  int signal = 0;        // the signal that ended it otherwise
  bool timedOut = false; // still running after its time, then killed
};

// Runs `body` in a child process and returns how it ended: a hang (the
// child alive after `seconds`) ends in timedOut, a crash in its signal.
// The body's return value is the child's exit code. Only for tests whose
// process has no other threads.
ChildOutcome RunInChild(const std::function<int()>& body, unsigned seconds);

bool IsRoot();

// In a child: gives up root for the "nobody" user, so that file permissions
// apply; false when that is not possible.
bool DropRootInChild();

// While it lives, the process acts as "nobody" (its effective user and
// group), so that file permissions bind a test run as root; back to root
// after. Nothing happens when the process is not root.
class ActAsNobody {
public:
  ActAsNobody();
  ~ActAsNobody();
  ActAsNobody(const ActAsNobody&) = delete;
  ActAsNobody& operator=(const ActAsNobody&) = delete;
  bool active() const { return active_; }

private:
  bool active_ = false;
};

// In a child: a private mount namespace (inside a user namespace when not
// root) with a tmpfs of `size` ("64k") on the folder; false when mounting is
// not allowed here.
bool MountSmallTmpfs(const std::string& folder, const std::string& size = "64k");

// Whether a test that could not mount its file system must fail rather than
// skip: where TERMALIS_TESTS_NEED_MOUNT is set, as the test command sets it,
// so that a run on a machine that allows no mount (a chroot) does not read
// as passed.
bool MountRequired();

// In a test's body, for a child that found no way to mount: skips, or fails
// where a mount is required.
#define TERMALIS_SKIP_WITHOUT_MOUNT(why)                                                     \
  do {                                                                                      \
    if (::termalis::test::MountRequired()) FAIL() << why << " (TERMALIS_TESTS_NEED_MOUNT)"; \
    GTEST_SKIP() << why;                                                                    \
  } while (false)

// Lets "nobody" enter and list the folder (a test's folder is private).
void OpenToOthers(const std::string& folder);

}  // namespace termalis::test
