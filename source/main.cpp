#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "platform/PosixPlatform.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) args.emplace_back(argv[k]);
    znk::PosixPlatform host;
    return znk::runKernel(host, args);
}
