#include "hunt_program.hpp"

#ifndef _WIN32

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hunt_signals.hpp"

namespace hunt {

namespace {

// The executable `name` is found as execvp would find it, or "".
std::string searchPath(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    char* real = realpath(name.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string s = real;
    std::free(real);
    return access(s.c_str(), X_OK) == 0 ? s : "";
  }
  const char* env = std::getenv("PATH");
  const std::string path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = path.find(':', from);
    std::string dir = path.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    if (dir.empty()) dir = ".";
    dir += "/";
    const std::string candidate = dir + name;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return searchPath(candidate);
    }
    if (colon == std::string::npos) return "";
    from = colon + 1;
  }
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t k = std::strlen(tail);
  return s.size() > k && s.compare(s.size() - k, k, tail) == 0;
}


// Runs the compiler on `source` into `binary` and waits for it; its
// diagnostics go to our standard error. A stop signal kills it, and every
// process it started (its group), at once.
bool compile(const std::string& source, const std::string& binary, std::string& err) {
  const std::string dir = binary.substr(0, binary.rfind('/'));
  const pid_t pid = fork();
  if (pid < 0) {
    err = std::string("cannot start the compiler: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    setpgid(0, 0);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(s, &dfl, nullptr);
    // $CXX may hold words ("ccache g++"), so the shell splits it. The
    // compiler's own temporary files go into the build's folder, which the
    // hunt removes however the compiler ends.
    execl("/bin/sh", "sh", "-c", "TMPDIR=\"$3\" exec ${CXX:-g++} -std=c++17 -O2 -o \"$1\" \"$2\"",
          "sh", binary.c_str(), source.c_str(), dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  int status = 0;
  bool stopped = false;
  // The stop handler does not restart the wait: it ends with EINTR.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    if (stopLevel() > 0 && !stopped) {
      kill(-pid, SIGKILL);
      stopped = true;
    }
  }
  // What the killed group leaves comes to the hunt (its subreaper) to be
  // reaped, once the process it belonged to has died.
  while (stopped && (waitpid(-pid, nullptr, WNOHANG) > 0 || kill(-pid, 0) == 0)) {
    usleep(1000);
  }
  if (stopped || stopLevel() > 0) {
    err = "interrupted while building '" + source + "'";
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  err = "cannot compile '" + source + "': the compiler " +
        (WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                           : "was killed by " + signalName(WTERMSIG(status)));
  return false;
}

}  // namespace

std::string signalName(int sig) {
  struct Named {
    int sig;
    // cppcheck-suppress unusedStructMember
    const char* name;  // read through the iterator that find_if returns
  };
  static const Named kNames[] = {{SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
                {SIGILL, "SIGILL"},   {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"},
                {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},   {SIGKILL, "SIGKILL"},
                {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"},
                {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
                {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"}, {SIGSYS, "SIGSYS"}};
  const auto* k = std::find_if(std::begin(kNames), std::end(kNames),
                               [sig](const Named& e) { return e.sig == sig; });
  return k != std::end(kNames) ? k->name : "signal " + std::to_string(sig);
}


std::string tempBase() {
  const char* env = std::getenv("TMPDIR");
  return env != nullptr && *env != '\0' ? env : "/tmp";
}

std::string makeTempFolder(const std::string& base, const char* prefix) {
  std::string templ = base + "/" + prefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return "";
  return buf.data();
}

namespace {

// The names in the folder `path`, after making it readable and writable.
std::vector<std::string> entries(const std::string& path) {
  std::vector<std::string> names;
  // A program may leave a folder without the rights to list or empty it.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & 07777) != S_IRWXU) chmod(path.c_str(), S_IRWXU);
  if (DIR* d = opendir(path.c_str())) {
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        names.emplace_back(e->d_name);
      }
    }
    closedir(d);
  }
  return names;
}

}  // namespace

bool removeTree(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
  const std::string prefix = path + "/";
  for (const std::string& name : entries(path)) removeTree(prefix + name);
  return rmdir(path.c_str()) == 0;
}

bool emptyFolder(const std::string& path) {
  bool all = true;
  const std::string prefix = path + "/";
  for (const std::string& name : entries(path)) all = removeTree(prefix + name) && all;
  return all;
}

namespace {

// The words after the first, each after a space.
std::string restOf(const std::vector<std::string>& words) {
  std::string s;
  for (std::size_t k = 1; k < words.size(); ++k) s += " " + words[k];
  return s;
}

// A .py or .cpp file: run with python3, or built into `buildDir`.
bool prepareSource(const std::vector<std::string>& words, const std::string& buildDir,
                   Program& p, std::string& err) {
  const std::string& first = words[0];
  struct stat st {};
  char* real = realpath(first.c_str(), nullptr);
  const std::string abs = real != nullptr ? real : "";
  std::free(real);
  if (abs.empty() || stat(abs.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    err = "cannot read the program '" + first + "'";
    return false;
  }
  p.argv = words;
  if (endsWith(first, ".py")) {
    p.path = searchPath("python3");
    if (p.path.empty()) {
      err = "cannot run '" + first + "': python3 is not in PATH";
      return false;
    }
    p.argv[0] = abs;
    p.argv.insert(p.argv.begin(), "python3");
    p.rerun = "python3 " + abs + restOf(words);
    return true;
  }
  p.path = buildDir + "/program";
  if (!compile(abs, p.path, err)) return false;
  p.argv[0] = p.path;
  p.rerun = "${CXX:-g++} -std=c++17 -O2 -o program " + abs + " && ./program" + restOf(words);
  return true;
}

}  // namespace

bool prepareProgram(const std::vector<std::string>& words, const std::string& buildDir,
                    Program& p, std::string& err) {
  if (words.empty()) {
    err = "--hunt needs a program after '--': checker --hunt [OPTIONS] -- PROGRAM [ARGS...]";
    return false;
  }
  p = Program{};
  for (const std::string& w : words) p.shown += (p.shown.empty() ? "" : " ") + w;
  const std::string& first = words[0];
  if (endsWith(first, ".py") || endsWith(first, ".cpp")) return prepareSource(words, buildDir, p, err);
  p.path = searchPath(first);
  if (p.path.empty()) {
    err = "cannot run the program '" + first + "': " +
          (first.find('/') == std::string::npos ? "not found in PATH" : "no executable file there");
    return false;
  }
  p.argv = words;
  // In the folder of the findings, where the names of their files work.
  p.rerun = (first.find('/') == std::string::npos ? first : p.path) + restOf(words);
  return true;
}

}  // namespace hunt

#endif
