// Takes the kernel's place in the bridge's tests. It appends one byte to
// "kernel-runs" beside itself, writes its arguments (each ended by a NUL byte)
// to "kernel-argv" in the scheme directory it was given, and exits with the
// status written in "exit-status" there; "signal" makes it kill itself, and
// "stopped-commit" makes it put new "master.dir" and "stratb.dat" in place as
// the kernel does and kill itself after the first rename.
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileAccess.hpp"

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const std::size_t slash = self.rfind('/');
    const std::string home = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    std::ofstream(home + "/kernel-runs", std::ios::binary | std::ios::app) << 'x';
    if (argc < 2) return 99;

    const std::string scheme = argv[1];
    std::ofstream record(scheme + "/kernel-argv", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) {
        record << argv[i];
        record.put('\0');
    }
    record.close();

    std::string status;
    std::ifstream(scheme + "/exit-status") >> status;
    if (status == "signal") std::raise(SIGKILL);
    if (status == "stopped-commit") {
        std::vector<std::unique_ptr<znk::ReplacingFile>> files;
        std::vector<znk::ReplacingFile*> held;
        for (const char* name : {"master.dir", "stratb.dat"}) {
            files.push_back(std::make_unique<znk::ReplacingFile>());
            if (!files.back()->open(scheme + "/" + name)) return 98;
            const std::string text = std::string("new ") + name;
            files.back()->write(text.data(), text.size());
            if (!files.back()->finish()) return 98;
            held.push_back(files.back().get());
        }
        znk::DirectorySyncs later;
        znk::placeTogether(held, scheme, later, [](int step) {
            if (step == 2) std::raise(SIGKILL);
        });
        return 97;
    }
    return status.empty() ? 0 : std::stoi(status);
}
