package zintra.server;

/** A front-end class that lacks the "debug" field the bridge reads. */
public class ZNKJNI {
    public String scheme;
    public String util;
    public String tmy;

    public native int znRecalc();
}
