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

    public native int znRecalc();
}
