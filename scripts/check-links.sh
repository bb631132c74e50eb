#!/usr/bin/env bash
# Checks that every relative link of README.md and docs/*.md resolves: to a
# file or folder that exists and, where it names an anchor (page.md#section
# or #section), to a heading of that page, by the anchors GitHub makes of
# headings. Links in code blocks and code spans, and links to other sites,
# are not links of the guide. Names each broken link and ends with status 1;
# 0 when every link resolves.
#   scripts/check-links.sh [folder]     (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
pages=(README.md docs/*.md)
exec perl -CSD -e '
use strict; use warnings;
use File::Basename qw(dirname);
use File::Spec;
my (%anchors, $links, @broken);
# The page with its fenced blocks emptied and its code spans taken out.
sub prose {
    my ($file) = @_;
    open my $in, "<:encoding(UTF-8)", $file or return undef;
    my ($text, $fence) = ("", 0);
    while (my $line = <$in>) {
        if ($line =~ /^\s*(```|~~~)/) { $fence = !$fence; $text .= "\n"; next; }
        $text .= $fence ? "\n" : $line;
    }
    $text =~ s/`[^`]*`//g;
    return $text;
}
# The anchors GitHub makes: the heading in lower case, without punctuation,
# each blank a hyphen; a repeated one gets -1, -2 ...
sub anchors {
    my ($file) = @_;
    return $anchors{$file} if $anchors{$file};
    my (%seen, %set);
    open my $in, "<:encoding(UTF-8)", $file or return {};
    my $fence = 0;
    while (my $line = <$in>) {
        if ($line =~ /^\s*(```|~~~)/) { $fence = !$fence; next; }
        next if $fence || $line !~ /^#{1,6}\s+(.*?)\s*#*\s*$/;
        my $slug = lc $1;
        $slug =~ s/\[([^\]]*)\]\([^)]*\)/$1/g;
        $slug =~ s/[^\p{L}\p{N}\p{M} _-]//g;
        $slug =~ s/ /-/g;
        my $n = $seen{$slug}++;
        $set{$n ? "$slug-$n" : $slug} = 1;
    }
    return $anchors{$file} = \%set;
}
for my $page (@ARGV) {
    my $text = prose($page);
    defined $text or do { push @broken, "$page cannot be read"; next; };
    while ($text =~ /\[[^\]]*\]\(\s*([^)\s]+)[^)]*\)/g) {
        my $target = $1;
        next if $target =~ m{^[a-z][a-z0-9+.-]*:}i;
        $links++;
        my ($path, $anchor) = split /#/, $target, 2;
        my $file = $path eq "" ? $page : File::Spec->canonpath(dirname($page) . "/" . $path);
        if (!-e $file) { push @broken, "$page: $target: there is no $file"; next; }
        next if !defined $anchor || $anchor eq "" || $file !~ /\.md$/;
        push @broken, "$page: $target: $file has no heading whose anchor is #$anchor"
            unless anchors($file)->{$anchor};
    }
}
$links //= 0;
if (@broken) {
    print "check-links: $_\n" for @broken;
    print "check-links: FAILED: ", scalar(@broken), " of $links links of the README and the guide do not resolve\n";
    exit 1;
}
print "check-links: all $links links of the README and the guide resolve\n";
' "${pages[@]}"
