package zintra.server;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

/**
 * Runs the bridge library in a real Java runtime against a stand-in kernel.
 * The stand-in appends one byte to "kernel-runs" beside itself, writes its
 * arguments (each ended by a NUL byte) to "kernel-argv" in the scheme
 * directory it is given, and exits with the status written in the file
 * "exit-status" there; "signal" makes it kill itself, "stopped-commit" kill
 * itself among the renames that put its files in place.
 *
 * <pre>
 * ZNKJNITest GROUP BRIDGE_LIBRARY STAND_IN_KERNEL JAR_WITHOUT_DEBUG_FIELD
 *   (the groups "fatal", "forged-kernel" and "trace-links" take the real
 *   kernel as STAND_IN_KERNEL)
 * ZNKJNITest call LIBRARY SCHEME UTIL TMY [DEBUG]   (one call, prints result=N)
 * </pre>
 */
public final class ZNKJNITest {
    // How long a wait for a kernel, a runtime or the calling threads may last:
    // a limit that only stops a wait that would never end, far above what
    // they take however loaded the machine, and below ctest's limit for the
    // whole group (ZNK_TEST_TIMEOUT), so that the group itself says what hung.
    private static final long HANG_GUARD_SECONDS = 300;

    private final Path library;
    private final Path standIn;
    private final Path missingFieldJar;
    private final Path root;
    // Where an injected command would leave its mark: no blank in its path,
    // so a command that escaped into a shell would not trip over it.
    private final Path markerRoot;
    private final List<String> failures = Collections.synchronizedList(new ArrayList<>());

    private ZNKJNITest(Path library, Path standIn, Path missingFieldJar) throws IOException {
        this.library = library;
        this.standIn = standIn;
        this.missingFieldJar = missingFieldJar;
        this.root = Files.createTempDirectory("znkjni-test").toRealPath();
        this.markerRoot = Files.createTempDirectory("znkjni-marker").toRealPath();
    }

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("call")) {
            call(args);
            return;
        }
        if (args.length != 4) {
            System.err.println("usage: ZNKJNITest GROUP LIBRARY STAND_IN MISSING_FIELD_JAR");
            System.exit(2);
        }
        ZNKJNITest test = new ZNKJNITest(Paths.get(args[1]), Paths.get(args[2]), Paths.get(args[3]));
        try {
            switch (args[0]) {
                case "status": test.exitStatusReachesJava(); break;
                case "hostile": test.hostileNamesStaySingleArguments(); break;
                case "debug": test.debugChoosesTraceOption(); break;
                case "failures": test.failuresReturnMinusOne(); break;
                case "threads": test.concurrentCallsKeepTheirOwnCommands(); break;
                case "echo": test.traceEchoesFieldsAndCommand(); break;
                case "renamed": test.renamedLibraryFindsItsOwnKernel(); break;
                case "missing-field": test.missingFieldReturnsMinusOne(); break;
                case "overlong": test.overlongFieldIsRefusedWithAMessage(); break;
                case "commit": test.aKernelStoppedAmongItsRenamesLeavesTheNewProjectWhole(); break;
                case "fatal": test.fatalStopReturnsWithTerminalInput(); break;
                case "forged": test.forgedRecordsAreRefusedByTheBridge(); break;
                case "forged-kernel": test.forgedRecordsAreRefusedByTheKernelAndTheBridge(); break;
                case "trace-links": test.traceFilesLinkedElsewhereAreLeftAsTheyAre(); break;
                default: test.fail("unknown group " + args[0]);
            }
        } catch (Throwable t) {
            t.printStackTrace();
            test.fail("threw " + t);
        } finally {
            test.removeRoot();
        }
        for (String failure : test.failures) System.out.println("FAIL: " + failure);
        System.out.println(test.failures.isEmpty() ? "ok " + args[0] : test.failures.size() + " failures in " + args[0]);
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    // ---- groups ----

    private void exitStatusReachesJava() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        for (int status : new int[] {0, 1, 7, 42, 255}) {
            Path scheme = scheme("status " + status, Integer.toString(status));
            int result = recalc(scheme.toString(), "/util dir", "/weather dir", "false");
            expect(status, result, "returned status for exit " + status);
            expectRecord(scheme, kernelOf(lib), "/util dir", "/weather dir", "-toff");
        }
    }

    // Run with the real kernel in the stand-in's place and a terminal as this
    // process's input: on an empty scheme directory the kernel stops, finding
    // no project, and the call returns its status instead of waiting for Enter.
    private void fatalStopReturnsWithTerminalInput() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        Path empty = Files.createDirectories(root.resolve("schemes").resolve("empty project"));
        int result = recalc(empty.toString(), empty.toString(), empty.toString(), "false");
        expect(4, result, "status of a kernel that found no project");
    }

    // A kernel killed after the first of its two renames: the call returns
    // with both files new, and neither the record nor a temporary file left.
    private void aKernelStoppedAmongItsRenamesLeavesTheNewProjectWhole() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        Path scheme = scheme("stopped commit", "stopped-commit");
        Files.writeString(scheme.resolve("master.dir"), "old master.dir");
        Files.writeString(scheme.resolve("stratb.dat"), "old stratb.dat");
        expect(-1, recalc(scheme.toString(), "/u", "/t", "false"), "status of a kernel killed among its renames");
        expect("new master.dir", Files.readString(scheme.resolve("master.dir")), "master.dir");
        expect("new stratb.dat", Files.readString(scheme.resolve("stratb.dat")), "stratb.dat");
        List<String> names = new ArrayList<>();
        try (var entries = Files.list(scheme)) {
            entries.forEach(p -> names.add(p.getFileName().toString()));
        }
        Collections.sort(names);
        expect(List.of("exit-status", "kernel-argv", "master.dir", "stratb.dat"), names, "files of the project");
    }

    // A project folder from elsewhere holding a forged commit record, with a
    // kernel that ends normally and leaves it: the bridge's own completion
    // refuses it, renaming nothing, and the call returns the kernel's status
    // for a damaged project instead of the normal end.
    private void forgedRecordsAreRefusedByTheBridge() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        for (int k = 0; k < FORGED_CASES.length; k++) {
            Path scheme = scheme("forged " + k, "0");
            Path outside = outside("forged " + k);
            Files.writeString(scheme.resolve("master.dir"), "old master");
            Files.writeString(scheme.resolve("stratb.dat"), "old strategy");
            plantForged(k, scheme, outside);
            Map<String, String> schemeBefore = tree(scheme);
            Map<String, String> outsideBefore = tree(outside);
            expect(4, recalc(scheme.toString(), "/u", "/t", "false"), "status with " + FORGED_CASES[k]);
            check(Files.exists(scheme.resolve("kernel-argv")), "the kernel did not run with " + FORGED_CASES[k]);
            Map<String, String> schemeAfter = tree(scheme);
            schemeAfter.remove("kernel-argv");  // the stand-in's own
            expect(schemeBefore, schemeAfter, "the scheme directory with " + FORGED_CASES[k]);
            expect(outsideBefore, tree(outside), "the files outside the project with " + FORGED_CASES[k]);
        }
    }

    // The same records in a real project, with the real kernel: it refuses
    // the record before it reads anything, and so does the bridge after it.
    private void forgedRecordsAreRefusedByTheKernelAndTheBridge() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        for (int k = 0; k < FORGED_CASES.length; k++) {
            Path scheme = Files.createDirectories(root.resolve("schemes").resolve("forged " + k));
            Path outside = outside("forged " + k);
            makeProject(kernelOf(lib), scheme);
            plantForged(k, scheme, outside);
            Map<String, String> schemeBefore = tree(scheme);
            Map<String, String> outsideBefore = tree(outside);
            String s = scheme.toString();
            expect(4, recalc(s, s, s, "false"), "status with " + FORGED_CASES[k]);
            expect(schemeBefore, tree(scheme), "the scheme directory with " + FORGED_CASES[k]);
            expect(outsideBefore, tree(outside), "the files outside the project with " + FORGED_CASES[k]);
        }
    }

    // With the debug switch on, a project whose trace files are links to
    // files elsewhere: the kernel says so once, leaves the linked files as
    // they are and runs on without the trace, to the end the same project
    // comes to with its trace written.
    private void traceFilesLinkedElsewhereAreLeftAsTheyAre() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        Path traced = Files.createDirectories(root.resolve("schemes").resolve("traced"));
        makeProject(kernelOf(lib), traced);
        Child plain = child(classPath(), "call", lib.toString(), traced.toString(), traced.toString(), traced.toString(), "true");
        check(Files.isRegularFile(traced.resolve("zntrace0.txt"), LinkOption.NOFOLLOW_LINKS), "no trace written");
        check(Files.isRegularFile(traced.resolve("zntrace1.txt"), LinkOption.NOFOLLOW_LINKS), "no trace of scheme 1 written");
        check(!plain.out.contains(TRACE_REFUSED), "the trace refused without links: " + show(plain.out));

        for (String first : new String[] {"zntrace0.txt", "zntrace1.txt"}) {
            Path scheme = Files.createDirectories(root.resolve("schemes").resolve("linked " + first));
            Path outside = outside("linked " + first);
            makeProject(kernelOf(lib), scheme);
            Files.writeString(outside.resolve("start.txt"), "the user's first file");
            Files.writeString(outside.resolve("scheme.txt"), "the user's second file");
            if (first.equals("zntrace0.txt")) Files.createSymbolicLink(scheme.resolve("zntrace0.txt"), outside.resolve("start.txt"));
            Files.createSymbolicLink(scheme.resolve("zntrace1.txt"), outside.resolve("scheme.txt"));
            Map<String, String> outsideBefore = tree(outside);
            String s = scheme.toString();
            Child run = child(classPath(), "call", lib.toString(), s, s, s, "true");
            expect(plain.out.substring(plain.out.lastIndexOf("result=")), run.out.substring(run.out.lastIndexOf("result=")),
                    "the status with " + first + " linked");
            String told = "ZNK: the trace file " + scheme.resolve(first) + TRACE_REFUSED;
            check(run.out.contains(told), "not told of " + first + ": " + show(run.out));
            expect(1, run.out.split(java.util.regex.Pattern.quote(TRACE_REFUSED), -1).length - 1, "lines telling of the links");
            expect(outsideBefore, tree(outside), "the linked files with " + first + " linked");
            check(Files.isSymbolicLink(scheme.resolve(first)), first + " is no longer a link");
        }
    }

    private void hostileNamesStaySingleArguments() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        String marker = markerRoot.resolve("marker").toString();
        String[][] cases = {
            // scheme directory (created), util, tmy
            {"two  words", "/util dir/x", "/tmy dir"},
            {"quote\"double'single", "\"/u\"", "'/t'"},
            {"semi; touch " + marker, "u; touch " + marker, "t;touch " + marker},
            {"and && touch " + marker, "u && touch " + marker, "t || touch " + marker},
            {"dollar $(touch " + marker + ")", "$(touch " + marker + ")", "${HOME} %PATH%"},
            {"back `touch " + marker + "`", "`touch " + marker + "`", "t | tee " + marker},
            {"redirect > " + marker, "u > " + marker, "t < /dev/null"},
            {"new\nline touch " + marker, "u\ttab", "t\r\n"},
            {"back\\slash \\\" end\\", "u\\", "\\\\server\\share"},
            {"-not an option", "-t", "-gd"},
            {"glob * ? [a]", "caf\u00e9 \uD83D\uDE00", "\u00fc\u00df \u4e2d"},
        };
        int runsBefore = runs(lib);
        for (String[] c : cases) {
            Path scheme = scheme(c[0], "0");
            int result = recalc(scheme.toString(), c[1], c[2], "false");
            expect(0, result, "returned status for " + show(c[0]));
            expectRecord(scheme, kernelOf(lib), c[1], c[2], "-toff");
        }
        expect(runsBefore + cases.length, runs(lib), "kernel runs, one per call");
        check(!Files.exists(Paths.get(marker)), "an injected command ran: " + marker + " exists");
    }

    private void debugChoosesTraceOption() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        String[][] cases = {
            {"true", "-t"}, {"TRUE", "-toff"}, {"True", "-toff"}, {"", "-toff"},
            {" true", "-toff"}, {"true ", "-toff"}, {"false", "-toff"}, {"-t", "-toff"},
        };
        for (String[] c : cases) {
            Path scheme = scheme("debug " + c[0], "0");
            expect(0, recalc(scheme.toString(), "/u", "/t", c[0]), "status with debug " + show(c[0]));
            expectRecord(scheme, kernelOf(lib), "/u", "/t", c[1]);
        }
    }

    private void failuresReturnMinusOne() throws IOException {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        Path kernel = kernelOf(lib);
        Path scheme = scheme("failures", "0");
        String s = scheme.toString();

        // Missing values: no kernel run, no Java error.
        String[][] missing = {
            {null, "/u", "/t", "false"}, {s, null, "/t", "false"},
            {s, "/u", null, "false"}, {s, "/u", "/t", null},
            {s, "/u\u0000; touch x", "/t", "false"},
        };
        for (String[] c : missing) {
            int before = runs(lib);
            expect(-1, recalc(c[0], c[1], c[2], c[3]), "status with fields " + Arrays.toString(c));
            expect(before, runs(lib), "kernel runs with fields " + Arrays.toString(c));
        }

        Files.writeString(scheme.resolve("exit-status"), "signal");
        expect(-1, recalc(s, "/u", "/t", "false"), "status of a kernel killed by a signal");
        expectOneLine(lib, s, "the kernel " + kernel + " could not be started or was stopped by a signal",
                "a kernel killed by a signal");
        Files.writeString(scheme.resolve("exit-status"), "0");

        Files.setPosixFilePermissions(kernel, PosixFilePermissions.fromString("rw-r--r--"));
        expect(-1, recalc(s, "/u", "/t", "false"), "status when the kernel is not executable");
        expectOneLine(lib, s, "the kernel ZNK.EXE beside the bridge is no program that can be run: " + kernel
                + "; the kernel was not run", "a kernel that is not executable");

        Files.delete(kernel);
        expect(-1, recalc(s, "/u", "/t", "false"), "status when the kernel is missing");
        expectOneLine(lib, s, "the kernel ZNK.EXE beside the bridge is missing: there is no " + kernel
                + "; the kernel was not run", "a missing kernel");

        Files.copy(standIn, kernel);
        Files.setPosixFilePermissions(kernel, PosixFilePermissions.fromString("rwxr-xr-x"));
        expect(0, recalc(s, "/u", "/t", "false"), "status once the kernel is back");
    }

    // With the trace off the bridge says nothing but why a call failed: one
    // line naming what is wrong and where, then the call's -1.
    private void expectOneLine(Path lib, String scheme, String line, String what) throws IOException {
        try {
            Child run = child(classPath(), "call", lib.toString(), scheme, "/u", "/t", "false");
            expect(0, run.exitCode, "exit code of the Java runtime with " + what);
            expect(line + "\n" + "result=-1\n", run.out, "standard output with " + what);
        } catch (IOException e) {
            throw e;
        } catch (Exception e) {
            fail("no call in a fresh runtime with " + what + ": " + e);
        }
    }

    private void concurrentCallsKeepTheirOwnCommands() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        System.load(lib.toString());
        Path kernel = kernelOf(lib);
        final int threads = 8;
        final int calls = 40;
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        List<Future<?>> done = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            final int status = 10 + t;
            final Path scheme = scheme("thread " + t, Integer.toString(status));
            final String util = "/util of thread " + t;
            final String tmy = "/tmy of thread " + t;
            done.add(pool.submit(() -> {
                for (int i = 0; i < calls; i++) {
                    Files.deleteIfExists(scheme.resolve("kernel-argv"));
                    expect(status, recalc(scheme.toString(), util, tmy, "false"), "status of call " + i + " in " + scheme);
                    expectRecord(scheme, kernel, util, tmy, "-toff");
                }
                return null;
            }));
        }
        for (Future<?> f : done) f.get(HANG_GUARD_SECONDS, TimeUnit.SECONDS);
        pool.shutdown();
    }

    private void traceEchoesFieldsAndCommand() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        String kernel = kernelOf(lib).toString();
        Path scheme = scheme("echo", "0");
        String s = scheme.toString();

        Child on = child(classPath(), "call", lib.toString(), s, "/u dir", "/t", "true");
        expect(0, on.exitCode, "exit code of the Java runtime with tracing");
        expect("ZNK.EXE=" + kernel + "\n"
                + "scheme=" + s + "\n" + "util=/u dir\n" + "tmy=/t\n" + "debug=true\n"
                + kernel + " " + s + " /u dir /t -t -rb -wb\n"
                + "result=0\n", on.out, "standard output with tracing");

        // Without the trace the bridge says nothing of its own: only "true" asks for it.
        for (String debug : new String[] {"TRUE", "false", ""}) {
            Child off = child(classPath(), "call", lib.toString(), s, "/u dir", "/t", debug);
            expect(0, off.exitCode, "exit code of the Java runtime with debug \"" + debug + "\"");
            expect("result=0\n", off.out, "standard output with debug \"" + debug + "\"");
        }
    }

    private void renamedLibraryFindsItsOwnKernel() throws Exception {
        Path lib = install("another place", "libfront-end-bridge.so");
        Path scheme = scheme("renamed", "9");
        Child run = child(classPath(), "call", lib.toString(), scheme.toString(), "/u", "/t", "false");
        expect(0, run.exitCode, "exit code of the Java runtime");
        check(run.out.endsWith("result=9\n"), "result of the renamed library: " + show(run.out));
        expectRecord(scheme, kernelOf(lib), "/u", "/t", "-toff");
    }

    private void missingFieldReturnsMinusOne() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        Path scheme = scheme("missing field", "0");
        // A class of the same name without the "debug" field comes first.
        Child run = child(missingFieldJar + ":" + classPath(), "call", lib.toString(), scheme.toString(), "/u", "/t");
        expect(0, run.exitCode, "exit code of the Java runtime (a pending Java error would end it)");
        expect("Could not find name\n" + "result=-1\n", run.out, "standard output");
        check(!Files.exists(scheme.resolve("kernel-argv")), "the kernel ran without all its fields");
    }

    // A field longer than the kernel takes is refused with the kernel's usage
    // status and a line saying why, also past the length the system would
    // refuse to start a program with; 255 bytes still reach the kernel.
    private void overlongFieldIsRefusedWithAMessage() throws Exception {
        Path lib = install("bridge", "libznkjni.so");
        Path scheme = scheme("overlong", "0");
        for (int length : new int[] {256, 200 * 1024}) {
            int before = runs(lib);
            Child run = child(classPath(), "call", lib.toString(), scheme.toString(), "repeat:" + length, "/t", "false");
            expect(0, run.exitCode, "exit code of the Java runtime with a field of " + length + " bytes");
            expect("util is " + length
                    + " bytes long, longer than the 255 the kernel takes; the kernel was not run\n" + "result=2\n",
                    run.out, "standard output with a field of " + length + " bytes");
            expect(before, runs(lib), "kernel runs with a field of " + length + " bytes");
        }
        Child fits = child(classPath(), "call", lib.toString(), scheme.toString(), "repeat:255", "/t", "false");
        expect("result=0\n", fits.out, "standard output with a field of 255 bytes");
        expectRecord(scheme, kernelOf(lib), "u".repeat(255), "/t", "-toff");
    }

    // ---- forged commit records ----

    private static final String TRACE_REFUSED =
            " is a link or not a regular file of its own; it was left as it is, and the run goes on without the trace";
    private static final String SUFFIX = ".znk-tmp.forgedsuffix";
    private static final String[] FORGED_CASES = {
        "an absolute path to a file outside", "an absolute path to a directory outside",
        "an absolute path to a project file", "a name climbing out with ..", "a name in a folder",
        "..", "a file of the user's beside the project", "a name like a project file's", "the record itself",
        "the same project file twice", "a temporary file that is a link outside",
        "a project file that is a link outside", "a temporary file that is a directory",
        "a project file, then an absolute path",
    };

    // Plants case k: what stands for the user's files outside, the temporary
    // files its record names (each holding "forged") and the record, whole
    // and with its right hash.
    private static void plantForged(int k, Path scheme, Path out) throws IOException {
        Files.writeString(out.resolve("victim.txt"), "the user's file");
        Files.createDirectory(out.resolve("victim-dir"));
        List<String[]> renames = new ArrayList<>();
        switch (k) {
            case 0: renames.add(forged(out.resolve("victim.txt").toString(), out.resolve("victim.txt"))); break;
            case 1:
                Files.createDirectory(out.resolve("victim-dir" + SUFFIX));
                Files.writeString(out.resolve("victim-dir" + SUFFIX).resolve("planted"), "forged");
                renames.add(new String[] {SUFFIX, out.resolve("victim-dir").toString()});
                break;
            case 2: renames.add(forged(scheme.resolve("master.dir").toString(), scheme.resolve("master.dir"))); break;
            case 3: renames.add(forged(scheme.relativize(out.resolve("victim.txt")).toString(), out.resolve("victim.txt"))); break;
            case 4:
                Files.createDirectory(scheme.resolve("sub"));
                renames.add(forged("sub/master.dir", scheme.resolve("sub").resolve("master.dir")));
                break;
            case 5: renames.add(forged("..", scheme.resolve(".."))); break;
            case 6:
                Files.writeString(scheme.resolve(".profile"), "the user's own");
                renames.add(forged(".profile", scheme.resolve(".profile")));
                break;
            case 7: renames.add(forged("scheme10b.dat", scheme.resolve("scheme10b.dat"))); break;
            case 8: renames.add(forged("znk-commit.record", scheme.resolve("znk-commit.record"))); break;
            case 9:
                renames.add(forged("master.dir", scheme.resolve("master.dir")));
                Files.writeString(scheme.resolve("master.dir.znk-tmp.secondsuffix"), "forged");
                renames.add(new String[] {".znk-tmp.secondsuffix", "master.dir"});
                break;
            case 10:
                Files.writeString(out.resolve("secret.txt"), "the user's secret");
                Files.createSymbolicLink(scheme.resolve("stratb.dat" + SUFFIX), out.resolve("secret.txt"));
                renames.add(new String[] {SUFFIX, "stratb.dat"});
                break;
            case 11:
                Files.deleteIfExists(scheme.resolve("stratb.dat"));
                Files.createSymbolicLink(scheme.resolve("stratb.dat"), out.resolve("victim.txt"));
                renames.add(forged("stratb.dat", scheme.resolve("stratb.dat")));
                break;
            case 12:
                Files.createDirectory(scheme.resolve("scheme5b.dat" + SUFFIX));
                renames.add(new String[] {SUFFIX, "scheme5b.dat"});
                break;
            case 13:
                renames.add(forged("master.dir", scheme.resolve("master.dir")));
                renames.add(forged(out.resolve("victim.txt").toString(), out.resolve("victim.txt")));
                break;
            default: throw new IllegalArgumentException("no case " + k);
        }
        StringBuilder text = new StringBuilder("znk commit record 1\n").append(renames.size()).append('\n');
        for (String[] r : renames) {
            text.append(r[0]).append(' ').append(r[1].getBytes(StandardCharsets.UTF_8).length).append(' ').append(r[1]).append('\n');
        }
        String body = text.toString();
        Files.writeString(scheme.resolve("znk-commit.record"), body + "end " + fnv1a64(body) + "\n");
    }

    // A rename of the record's: the suffix and the target as named, its
    // temporary file planted beside the real target.
    private static String[] forged(String named, Path target) throws IOException {
        Files.writeString(Paths.get(target.toString() + SUFFIX), "forged");
        return new String[] {SUFFIX, named};
    }

    private static String fnv1a64(String text) {
        long h = 0xcbf29ce484222325L;
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) {
            h ^= (b & 0xff);
            h *= 0x100000001b3L;
        }
        return String.format("%016x", h);
    }

    // Every entry under a directory, links not followed: its kind and bytes.
    private static Map<String, String> tree(Path dir) throws IOException {
        Map<String, String> entries = new TreeMap<>();
        Files.walkFileTree(dir, new SimpleFileVisitor<Path>() {
            @Override
            public FileVisitResult preVisitDirectory(Path d, BasicFileAttributes attributes) {
                if (!d.equals(dir)) entries.put(dir.relativize(d).toString(), "directory");
                return FileVisitResult.CONTINUE;
            }

            @Override
            public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) throws IOException {
                String name = dir.relativize(file).toString();
                if (attributes.isSymbolicLink()) entries.put(name, "link to " + Files.readSymbolicLink(file));
                else if (attributes.isRegularFile()) entries.put(name, "file " + Files.readString(file, StandardCharsets.ISO_8859_1));
                else entries.put(name, "other");
                return FileVisitResult.CONTINUE;
            }
        });
        return entries;
    }

    private Path outside(String name) throws IOException {
        return Files.createDirectories(root.resolve("outside").resolve(name));
    }

    // A default project written by the kernel in the form the bridge reads.
    private static void makeProject(Path kernel, Path scheme) throws Exception {
        String s = scheme.toString();
        Process p = new ProcessBuilder(kernel.toString(), s, s, s, "-gd", "-wb")
                .redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        if (!p.waitFor(HANG_GUARD_SECONDS, TimeUnit.SECONDS) || p.exitValue() != 0) {
            p.destroyForcibly();
            throw new IllegalStateException("the kernel made no project in " + s);
        }
    }

    // ---- one call in a fresh runtime ----

    private static void call(String[] args) {
        System.load(args[1]);
        ZNKJNI bridge = new ZNKJNI();
        bridge.scheme = args[2];
        bridge.util = expand(args[3]);
        bridge.tmy = args[4];
        if (args.length > 5) setDebug(bridge, args[5]);
        int result = bridge.znRecalc();
        System.out.print("result=" + result + "\n");
        System.out.flush();
    }

    // "repeat:N" stands for N letters, a field too long to pass on a command line.
    private static String expand(String field) {
        return field.startsWith("repeat:") ? "u".repeat(Integer.parseInt(field.substring(7))) : field;
    }

    // Kept apart so that a class without the field links as long as this is not called.
    private static void setDebug(ZNKJNI bridge, String debug) {
        bridge.debug = debug;
    }

    private static int recalc(String scheme, String util, String tmy, String debug) {
        ZNKJNI bridge = new ZNKJNI();
        bridge.scheme = scheme;
        bridge.util = util;
        bridge.tmy = tmy;
        bridge.debug = debug;
        return bridge.znRecalc();
    }

    // ---- set-up ----

    private Path install(String directory, String libraryName) throws IOException {
        Path dir = Files.createDirectories(root.resolve(directory));
        Path lib = dir.resolve(libraryName);
        Files.copy(library, lib, StandardCopyOption.REPLACE_EXISTING);
        Path kernel = kernelOf(lib);
        Files.copy(standIn, kernel, StandardCopyOption.REPLACE_EXISTING);
        Files.setPosixFilePermissions(kernel, PosixFilePermissions.fromString("rwxr-xr-x"));
        return lib;
    }

    private static Path kernelOf(Path lib) {
        return lib.getParent().resolve("ZNK.EXE");
    }

    private Path scheme(String name, String exitStatus) throws IOException {
        Path dir = Files.createDirectories(root.resolve("schemes").resolve(name));
        Files.writeString(dir.resolve("exit-status"), exitStatus);
        Files.deleteIfExists(dir.resolve("kernel-argv"));
        return dir;
    }

    private static int runs(Path lib) throws IOException {
        Path file = lib.getParent().resolve("kernel-runs");
        return Files.exists(file) ? (int) Files.size(file) : 0;
    }

    private static String classPath() {
        return System.getProperty("java.class.path");
    }

    private static final class Child {
        final int exitCode;
        final String out;

        Child(int exitCode, String out) {
            this.exitCode = exitCode;
            this.out = out;
        }
    }

    private static Child child(String classPath, String... args) throws Exception {
        List<String> command = new ArrayList<>();
        command.add(Paths.get(System.getProperty("java.home"), "bin", "java").toString());
        command.add("-cp");
        command.add(classPath);
        command.add(ZNKJNITest.class.getName());
        command.addAll(Arrays.asList(args));
        Process process = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
        byte[] out = process.getInputStream().readAllBytes();
        if (!process.waitFor(HANG_GUARD_SECONDS, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            throw new IllegalStateException("child runtime did not end");
        }
        return new Child(process.exitValue(), new String(out, StandardCharsets.UTF_8));
    }

    private void removeRoot() throws IOException {
        remove(root);
        remove(markerRoot);
    }

    private static void remove(Path tree) throws IOException {
        Files.walkFileTree(tree, new SimpleFileVisitor<Path>() {
            @Override
            public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) throws IOException {
                Files.delete(file);
                return FileVisitResult.CONTINUE;
            }

            @Override
            public FileVisitResult postVisitDirectory(Path dir, IOException error) throws IOException {
                Files.delete(dir);
                return FileVisitResult.CONTINUE;
            }
        });
    }

    // ---- checks ----

    private void expectRecord(Path scheme, Path kernel, String util, String tmy, String traceOption) throws IOException {
        List<String> expected = List.of(kernel.toString(), scheme.toString(), util, tmy, traceOption, "-rb", "-wb");
        Path file = scheme.resolve("kernel-argv");
        if (!Files.exists(file)) {
            fail("the kernel did not run for " + show(scheme.toString()));
            return;
        }
        byte[] bytes = Files.readAllBytes(file);
        List<byte[]> got = new ArrayList<>();
        int start = 0;
        for (int i = 0; i < bytes.length; i++) {
            if (bytes[i] == 0) {
                got.add(Arrays.copyOfRange(bytes, start, i));
                start = i + 1;
            }
        }
        boolean same = got.size() == expected.size();
        for (int i = 0; same && i < got.size(); i++) {
            same = Arrays.equals(expected.get(i).getBytes(StandardCharsets.UTF_8), got.get(i));
        }
        if (!same) {
            List<String> shown = new ArrayList<>();
            for (byte[] b : got) shown.add(show(new String(b, StandardCharsets.UTF_8)));
            List<String> wanted = new ArrayList<>();
            for (String e : expected) wanted.add(show(e));
            fail("kernel arguments " + shown + ", expected " + wanted);
        }
    }

    private void expect(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) fail(what + ": got " + show(String.valueOf(actual)) + ", expected " + show(String.valueOf(expected)));
    }

    private void check(boolean ok, String what) {
        if (!ok) fail(what);
    }

    private void fail(String what) {
        failures.add(what);
    }

    private static String show(String text) {
        return "[" + text.replace("\0", "\\0").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r") + "]";
    }
}
