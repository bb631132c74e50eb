#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "platform/FileAccess.hpp"
#include "platform/PosixPlatform.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) args.emplace_back(argv[k]);
    // Past a file-size limit a write fails and is reported (status 5), with
    // the file named, instead of the system killing the kernel mid-write.
    znk::reportOversizeWrites();
    znk::PosixPlatform host;
    return znk::runKernel(host, args);
}
