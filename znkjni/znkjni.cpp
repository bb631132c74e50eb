// The Java front end's door to the kernel: one native method that runs the
// kernel program lying beside this library on the calling object's scheme,
// utility and weather directories, waits for it, and hands back its exit code.
//
// Everything a call needs lives on its own stack, so calls from several Java
// threads never share a buffer. The kernel is started from an argument vector:
// whatever the directory names hold reaches it as the same single arguments.
// Its standard input is the null device, so it never waits on the caller's terminal.
#include <jni.h>

#include "platform/FileAccess.hpp"
#include "platform/FileSystem.hpp"
#include "platform/PosixPlatform.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kStringSignature = "Ljava/lang/String;";
constexpr std::array<const char*, 4> kFieldNames{"scheme", "util", "tmy", "debug"};
constexpr std::string_view kKernelName = "ZNK.EXE";
// The kernel takes each directory as a text of at most 255 bytes and refuses a
// longer one with its usage status; the system would refuse to start it at all
// with an argument past about 128 KiB. A longer field gets the kernel's answer
// here, with the same status, whatever its length.
constexpr std::size_t kLongestField = 255;
constexpr jint kUsageStatus = 2;
// The kernel's status for a project it cannot read whole.
constexpr jint kDamagedStatus = 4;

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Java hands out strings in its modified UTF-8: characters beyond the basic
// plane arrive as two three-byte surrogate halves and a NUL as C0 80. Paths
// on this host are standard UTF-8, so pairs are joined into one four-byte
// character. A NUL cannot be part of a path or an argument: no text.
std::optional<std::string> standardUtf8(std::string_view in) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    auto surrogate = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i + 2 < in.size() && byte(i) == 0xED && byte(i + 1) >= low && byte(i + 1) <= high &&
               (byte(i + 2) & 0xC0) == 0x80;
    };
    auto half = [&](std::size_t i) { return ((byte(i + 1) & 0x0Fu) << 6) | (byte(i + 2) & 0x3Fu); };

    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        if (byte(i) == 0xC0 && i + 1 < in.size() && byte(i + 1) == 0x80) return std::nullopt;
        if (surrogate(i, 0xA0, 0xAF) && surrogate(i + 3, 0xB0, 0xBF)) {
            const unsigned code = 0x10000u + (half(i) << 10) + half(i + 3);
            out.push_back(static_cast<char>(0xF0u | (code >> 18)));
            out.push_back(static_cast<char>(0x80u | ((code >> 12) & 0x3Fu)));
            out.push_back(static_cast<char>(0x80u | ((code >> 6) & 0x3Fu)));
            out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
            i += 6;
            continue;
        }
        out.push_back(in[i]);
        ++i;
    }
    return out;
}

class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_ != nullptr) env_->DeleteLocalRef(object_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

class Utf8Chars {
public:
    Utf8Chars(JNIEnv* env, jstring text) : env_(env), text_(text), chars_(env->GetStringUTFChars(text, nullptr)) {}
    ~Utf8Chars() {
        if (chars_ != nullptr) env_->ReleaseStringUTFChars(text_, chars_);
    }
    Utf8Chars(const Utf8Chars&) = delete;
    Utf8Chars& operator=(const Utf8Chars&) = delete;
    const char* get() const { return chars_; }

private:
    JNIEnv* env_;
    jstring text_;
    const char* chars_;
};

// A failed look-up leaves a Java error pending; the method reports by its
// return value instead, so the error must not surface in the caller.
std::optional<std::string> readField(JNIEnv* env, jobject self, jclass cls, const char* name) {
    const jfieldID id = env->GetFieldID(cls, name, kStringSignature);
    if (id == nullptr) {
        env->ExceptionClear();
        say("Could not find name\n");
        return std::nullopt;
    }
    const LocalRef value(env, env->GetObjectField(self, id));
    if (value.get() == nullptr) {
        say(std::string("Could not read ") + name + "\n");
        return std::nullopt;
    }
    const Utf8Chars chars(env, static_cast<jstring>(value.get()));
    if (chars.get() == nullptr) {
        env->ExceptionClear();
        say(std::string("Could not read ") + name + "\n");
        return std::nullopt;
    }
    std::optional<std::string> text = standardUtf8(chars.get());
    if (!text) say(std::string("Could not read ") + name + "\n");
    return text;
}

// A kernel killed while it put its files in place leaves their renames
// recorded in the scheme directory; they are made here, under the project's
// lock, before the front end reads the project, so it never reads one half
// new. A kernel that ended left no record; one that is running holds the lock
// and completes the record itself. False when a record is there that cannot
// be completed (damaged, or naming what is no file of the project): it is
// kept, and nothing is renamed.
bool completeStoppedCommit(std::string scheme, const std::string& util) {
    // The scheme directory as the kernel takes it: trailing blanks dropped,
    // "*" for the util directory.
    scheme.erase(scheme.find_last_not_of(' ') + 1);
    if (scheme == "*") scheme = util.substr(0, util.find_last_not_of(' ') + 1);
    if (scheme.empty()) return true;
    znk::DirectoryLock lock;
    if (lock.tryLock(scheme) != znk::DirectoryLock::Result::Locked) return true;
    std::string problem;
    if (znk::completePendingCommit(scheme, problem) != znk::PendingCommit::Failed) return true;
    say("ZNK: " + problem + "\n");
    return false;
}

jint recalc(JNIEnv* env, jobject self) {
    znk::PosixPlatform os;
    const std::string directory = os.moduleDirectory();
    std::string kernelPath;
    if (!directory.empty()) {
        kernelPath = directory;
        if (kernelPath.back() != '/') kernelPath += '/';
        kernelPath += kKernelName;
    }

    if (self == nullptr) {
        say("Could not find cls\n");
        return -1;
    }
    const LocalRef cls(env, env->GetObjectClass(self));
    if (cls.get() == nullptr) {
        env->ExceptionClear();
        say("Could not find cls\n");
        return -1;
    }

    std::array<std::string, kFieldNames.size()> values;
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        std::optional<std::string> value = readField(env, self, static_cast<jclass>(cls.get()), kFieldNames[i]);
        if (!value) return -1;
        values[i] = std::move(*value);
    }
    // What the bridge runs is echoed with the fields, only when the front
    // end asks for the trace.
    const bool traceOn = values[3] == "true";
    if (traceOn) say("ZNK.EXE=" + kernelPath + "\n");
    // Without our own directory there is no path of the kernel beside us to run.
    if (kernelPath.empty()) {
        say("the bridge's own directory is unknown, so " + std::string(kKernelName) +
            " beside it cannot be found; the kernel was not run\n");
        return -1;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (values[i].size() <= kLongestField) continue;
        say(std::string(kFieldNames[i]) + " is " + std::to_string(values[i].size()) + " bytes long, longer than the " +
            std::to_string(kLongestField) + " the kernel takes; the kernel was not run\n");
        return kUsageStatus;
    }
    if (traceOn) {
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) say(std::string(kFieldNames[i]) + "=" + values[i] + "\n");
    }
    // The front end learns what is missing and where it was looked for, as
    // for its other refusals, not a bare -1.
    if (!znk::isRunnableFile(kernelPath)) {
        say(std::string("the kernel ") + std::string(kKernelName) + " beside the bridge " +
            (znk::entryExists(kernelPath) ? "is no program that can be run: " : "is missing: there is no ") +
            kernelPath + "; the kernel was not run\n");
        return -1;
    }

    const std::vector<std::string> argv{kernelPath, values[0], values[1], values[2], traceOn ? "-t" : "-toff",
                                        "-rb",      "-wb"};
    if (traceOn) {
        std::string shown;
        for (const std::string& argument : argv) {
            if (!shown.empty()) shown += ' ';
            shown += argument;
        }
        // A line of its own: the kernel's first console line follows at once.
        say(shown + "\n");
    }
    // The kernel's input is the null device: a kernel that stops on a fatal
    // error must not wait for Enter on a terminal the Java process holds.
    const jint status = os.runAndWait(argv, znk::Platform::ChildInput::Null);
    if (status < 0) say("the kernel " + kernelPath + " could not be started or was stopped by a signal\n");
    // A kernel that ended normally, with a record left that cannot be
    // completed, leaves a project no reader can take: that is no success.
    if (!completeStoppedCommit(values[0], values[1]) && status == 0) return kDamagedStatus;
    return status;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_zintra_server_ZNKJNI_znRecalc(JNIEnv* env, jobject self) {
    try {
        return recalc(env, self);
    } catch (...) {
        // Nothing may unwind into the Java runtime.
        return -1;
    }
}
