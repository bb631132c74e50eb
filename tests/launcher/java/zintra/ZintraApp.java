package zintra;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * Stands in for the front end in the launcher's tests. It waits (at most 30 s) for
 * a file "go" in the directory given after -path, which the test makes only
 * once the launcher has ended, then writes what it was started with to the
 * file "launched" there: items ended by NUL bytes, first the properties, then
 * "arg=" and each argument.
 */
public final class ZintraApp {
    public static void main(String[] args) throws Exception {
        Path dir = null;
        for (int i = 0; i + 1 < args.length; i++) {
            if (args[i].equals("-path")) dir = Paths.get(args[i + 1]);
        }
        if (dir == null) System.exit(2);

        boolean go = false;
        long deadline = System.nanoTime() + 30_000_000_000L;
        while (!go && System.nanoTime() < deadline) {
            go = Files.exists(dir.resolve("go"));
            if (!go) Thread.sleep(10);
        }

        ByteArrayOutputStream out = new ByteArrayOutputStream();
        item(out, "go=" + (go ? "yes" : "no"));
        item(out, "user.dir=" + System.getProperty("user.dir"));
        item(out, "user.language=" + System.getProperty("user.language"));
        item(out, "nofree=" + (System.getProperty("jogl.GLContext.nofree") != null ? "set" : "unset"));
        item(out, "class.path=" + System.getProperty("java.class.path"));
        for (String arg : args) item(out, "arg=" + arg);

        Path partial = dir.resolve("launched.partial");
        Files.write(partial, out.toByteArray());
        Files.move(partial, dir.resolve("launched"), StandardCopyOption.ATOMIC_MOVE);
    }

    private static void item(ByteArrayOutputStream out, String text) {
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        out.write(bytes, 0, bytes.length);
        out.write(0);
    }
}
