/*
 * Supports the robustness tests with checks on shown text, child processes that turn a hang or
 * crash into a readable outcome, and changes of user or mount namespace. The changes made by
 * DropRootInChild and MountSmallTmpfs last as long as the process, so they belong in a body run by
 * RunInChild, while ActAsNobody undoes its own.
 */
#include "robustness/Hostile.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>

#include "comfort/ComfortCalculation.h"

namespace termalis::test {

bool ShowsNonFinite(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values other than EOF, and the bytes of accented UTF-8
  // letters are negative where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Tests look messages up by exact text, so a changed accent or blank in a refusal must be changed
// here too.
const std::set<std::string>& KnownRefusals() {
  static const std::set<std::string> messages = {
      "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa",
      "O valor da Temperatura de Bulbo Úmido deve estar entre 0 e 40 °C",
      "O valor da Umidade Relativa deve estar entre 0 e 100%",
      "Entre com Pressão de Vapor, Temperatura de Bulbo Úmido ou Umidade Relativa",
      "Vestimentas não foram especificadas, Continuar?",
      "Resistência Térmica das Roupas muito alta",
      "Especifique a Atividade",
      "Metabolismo fora da faixa",
      "Valor de PMV fora da faixa",
      PmvNotComputedMessage,
      SetNotComputedMessage,
      // A field whose text is not one number.
      AirTemperatureNotFiniteRefusal,
      RadiantTemperatureNotFiniteRefusal,
      VelocityNotFiniteRefusal,
      ClothingNotFiniteRefusal,
      "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s",
      "PMV fora da faixa",
      "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]",
      "Mês inicial entre 1 e 12",
      "Mês final entre 1 e 12",
      "Mês inicial maior que mês final",
      "Dia inicial entre 1 e 28/30/31 dependendo do mês",
      "Dia final entre 1 e 28/30/31 dependendo do mês",
      "Dia inicial maior que dia final",
      "Hora inicial entre 1 e 24",
      "Hora final entre 1 e 24",
      "Hora inicial maior que hora final",
  };
  return messages;
}

ChildOutcome RunInChild(const std::function<int()>& body, unsigned seconds) {
  ChildOutcome outcome;
  const pid_t child = ::fork();
  // A failed fork leaves the defaults: not exited, code -1, signal 0.
  if (child < 0) return outcome;
  if (child == 0) {
    // The child never returns into the test framework.
    ::alarm(seconds);
    // Only the low 8 bits of the code reach the parent: 256 would read as 0.
    const int code = body();
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    // SIGALRM's default action ends the child, so that signal marks the timeout.
    outcome.timedOut = outcome.signal == SIGALRM;
  }
  return outcome;
}

bool IsRoot() { return ::geteuid() == 0; }

bool DropRootInChild() {
  constexpr uid_t nobody = 65534;
  constexpr gid_t nogroup = 65534;
  // Groups go first, since without root's user id the process may no longer change them. Setting
  // real, effective and saved ids leaves none to return to root with.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(nogroup, nogroup, nogroup) == 0 &&
         ::setresuid(nobody, nobody, nobody) == 0 && ::geteuid() == nobody;
}

ActAsNobody::ActAsNobody() {
  if (!IsRoot() || ::setegid(65534) != 0) return;
  active_ = ::seteuid(65534) == 0;
  // Puts the group back when only the user change failed, so an inactive object leaves nothing
  // changed.
  if (!active_ && ::setegid(0) != 0) std::abort();
}

ActAsNobody::~ActAsNobody() {
  if (!active_) return;
  // The reverse order: the group can be restored only once the user is root again.
  if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
}

namespace {

bool WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// A mount namespace of its own, as root may make one, or else inside a user
// namespace, where an unprivileged process may mount a tmpfs.
bool EnterMountNamespace() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  // Read before unshare, because in a new user namespace the ids show as the overflow id until
  // mapped.
  const std::string uid = std::to_string(::getuid());
  const std::string gid = std::to_string(::getgid());
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // An unprivileged process must deny setgroups before writing gid_map. For uid 1000 the map reads
  // "0 1000 1": root inside is 1000 outside, for one id.
  return WriteText("/proc/self/setgroups", "deny") && WriteText("/proc/self/uid_map", "0 " + uid + " 1") &&
         WriteText("/proc/self/gid_map", "0 " + gid + " 1");
}

}  // namespace

bool MountSmallTmpfs(const std::string& folder, const std::string& size) {
  if (!EnterMountNamespace()) return false;
  // Without private propagation the tmpfs could also appear in the parent namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) == 0;
}

bool MountRequired() {
  const char* value = std::getenv("TERMALIS_TESTS_NEED_MOUNT");
  // Unset, empty and "0" mean no; other values, even "no", mean yes.
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void OpenToOthers(const std::string& folder) {
  ::chmod(folder.c_str(), 0755);
}

}  // namespace termalis::test
