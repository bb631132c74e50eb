package zintra.server;

/**
 * The front end's side of the kernel bridge, as far as the native library
 * sees it: four directory and option fields and the native method that runs
 * the kernel on them and returns its exit code.
 */
public class ZNKJNI {
    /** Scheme directory. */
    public String scheme;
    /** Utility directory. */
    public String util;
    /** Weather directory. */
    public String tmy;
    /** "true" asks the kernel for its trace log. */
    public String debug;

    /**
     * Runs the kernel on the three directories and waits for it.
     *
     * @return the kernel's exit status, as the README's table lists them:
     *         0 a normal end, 1 a crash, 2 a usage error (also a directory
     *         field longer than 255 bytes, which the bridge refuses itself with
     *         a line on standard output, without running the kernel), 3 the project in use,
     *         4 a damaged, unreadable or missing project file (a stopped
     *         run's commit record that cannot be completed among them, also
     *         when the bridge finds it after a kernel that ended normally), 5 a file not
     *         written, 6 the error end (the scheme's results zeroed and the
     *         project written, its flags saying why); or -1 when the kernel
     *         could not be run (a field missing or not readable, the kernel
     *         not found or not started, or stopped by a signal)
     */
    public native int znRecalc();
}
