#include "frame/ZNKMAIN.hpp"

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "files/ProjectFiles.hpp"

namespace znk {
namespace {

// Options are matched whole and case-sensitively; trailing blanks do not count.
bool isOption(const std::string& arg, std::string_view option) { return trimRight(arg) == option; }

} // namespace

int ZNKMAIN(RunState& g, const std::vector<std::string>& args) {
    g.hostmode = 4;
    g.readmode = 3;
    g.writemode = 3;
    bool defaultProject = false, smallBuilding = false, constantsFile = false;
    g.pathsep = "/";
    g.idnum1 = 0;

    if (args.size() >= 3) {
        // A longer argument would be cut to another directory's name.
        for (std::size_t k = 0; k < args.size(); ++k) {
            if (args[k].size() > kPathMax) {
                g.os.consoleLine("ZNK: argument " + std::to_string(k + 1) + " is longer than " +
                                 std::to_string(kPathMax) + " characters; nothing was run");
                return 2;
            }
        }
        g.dirs(2) = args[0];
        g.dirs(1) = args[1];
        g.dirs(4) = args[1];
        g.dirs(5) = args[1];
        g.dirs(3) = args[2];
        g.dirs(6) = "C:/KORVA30";
        g.nflag(90) = false;

        for (std::size_t k = 3; k < args.size(); ++k) {
            const std::string& a = args[k];
            if (isOption(a, "-t")) {
                g.nflag(90) = true;
                DBG_RESET(g);
                DBG_DATE(g, "Start Kernel");
                DBG_PRINT(g, "NFLAG(90)=TRUE ZNK BUILD DATE/TIME IS");
                DBG_PRINT(g, g.BuildDate.view());
                DBG_PRINT(g, g.BuildTime.view());
            } else if (isOption(a, "-toff")) {
                g.nflag(90) = false;
            } else if (isOption(a, "-ru")) {
                g.readmode = 1;
            } else if (isOption(a, "-rf")) {
                g.readmode = 2;
            } else if (isOption(a, "-rb")) {
                g.readmode = 3;
            } else if (isOption(a, "-wu")) {
                g.writemode = 1;
            } else if (isOption(a, "-wf")) {
                g.writemode = 2;
            } else if (isOption(a, "-wb")) {
                g.writemode = 3;
            } else if (isOption(a, "-gd")) {
                defaultProject = true;
            } else if (isOption(a, "-gds")) {
                defaultProject = true;
                smallBuilding = true;
            } else if (isOption(a, "-blockd")) {
                g.nflag(90) = true;
                constantsFile = true;
            }
        }

        setFileNumbers(g);
        if (constantsFile) KEEPBLKD(g);

        if (defaultProject) {
            g.idnum1 = 1;
            g.nflag(24) = smallBuilding;
            KEEP1(g);
            KEEP2(g, 1);
            KEEPSCHED(g);
            AADISK(g, 1);
        } else {
            DBG_IN(g, "MAIN (ZNKMAIN)");
            DBG_PRINT(g, "-------- START ZN KERNEL ------------");
            DBG_PRINT(g, "SCHEME Directory");
            DBG_PRINT(g, g.dirs(2).view());
            DBG_PRINT(g, "UTIL   Directory");
            DBG_PRINT(g, g.dirs(5).view());
            DBG_PRINT(g, "TMY Directory");
            DBG_PRINT(g, g.dirs(3).view());
            DBG_PRINT(g, g.dirs(6).view());
            DBG_DATE(g, "------ ZNK_STARTUP ------");
            AAAMAIN(g);
        }
    }
    DBG_OUT(g, "MAIN (ZNKMAIN)");
    return g.io.failedWrites > 0 ? 1 : 0;
}

int runKernel(Platform& os, const std::vector<std::string>& args) {
    auto g = makeRunState(os);
    try {
        return ZNKMAIN(*g, args);
    } catch (const KernelCrash&) {
        os.waitForEnter("Press Enter to end the kernel.");
        return 1;
    }
}

} // namespace znk
