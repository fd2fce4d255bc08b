// Test programs built for the browser run under Node, where the C library
// cannot start processes. The tests that run the quorvel program read its
// output through popen, so popen here asks Node to run the command, writes
// what it printed to a file and hands that file back to be read. (The
// build renames popen and pclose to ours in every test program.)

#include <emscripten.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

EM_JS(int, RunCommandToFile, (const char* command, const char* output), {
  try {
    require("child_process").execSync("(" + UTF8ToString(command) + ") > " + JSON.stringify(UTF8ToString(output)),
                                      {stdio : [ "ignore", "ignore", "inherit" ]});
    return 0;
  } catch (error) {
    return typeof error.status === "number" ? error.status : 127;
  }
});

// The Node process's own id: the test programs run side by side, and the
// time since each started is no way to keep their files apart.
EM_JS(int, NodeProcessId, (), { return process.pid; });

struct Pending {
  std::string file;
  int status;
};

std::map<FILE*, Pending>& Open() {
  static std::map<FILE*, Pending> open;
  return open;
}

}  // namespace

extern "C" FILE* popen(const char* command, const char* mode) {
  if (!mode || mode[0] != 'r') return nullptr;
  static int serial = 0;
  const std::string file =
      "/tmp/quorvel-node-popen-" + std::to_string(NodeProcessId()) + "-" + std::to_string(++serial);
  const int status = RunCommandToFile(command, file.c_str());
  FILE* stream = std::fopen(file.c_str(), "r");
  if (!stream) {
    std::remove(file.c_str());
    return nullptr;
  }
  Open()[stream] = {file, status};
  return stream;
}

// The exit status as wait() reports it, so WEXITSTATUS reads it back.
extern "C" int pclose(FILE* stream) {
  const auto it = Open().find(stream);
  if (it == Open().end()) return -1;
  const Pending pending = it->second;
  Open().erase(it);
  std::fclose(stream);
  std::remove(pending.file.c_str());
  return (pending.status & 0xff) << 8;
}
