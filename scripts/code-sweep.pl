#!/usr/bin/env perl
# The lines and forms of scripts/code-sweep.sh: which lines of a project a user
# may edit, what each holds, and the text of each form a user types there.
#   code-sweep.pl cases <base dir> <edition> <scheme>   the cases of a base project, one a line:
#                                                      edition scheme file line kind form coded
#   code-sweep.pl edit <file> <line> <kind> <form>      puts the form into the line, in place
# Files are read and written as bytes with their CR LF line ends.
use strict;
use warnings;

# The user's lines of the scheme input file scheme<N>f.dat (the three header
# lines counted), by what the file holds there. A run derives the rest from
# the weather, the built-in tables or its own calculation, and writes it anew.
my @schemeInput = (
    [4, 150, 'the project, type and site texts, data version, location and field codes, dimensions, envelope items 1-12, internal loads'],
    [178, 189, 'the months left out of the run'],
    [203, 752, 'the 25 window, door and skylight lines and run flags 1-50'],
    [1075, 1148, 'the day schedules and the start day and month of the run'],
    [1161, 1221, 'the HVAC settings, efficiencies and shading angles'],
    [1338, 1558, 'daylighting, thermal mass, air flows, the small-building type, flags 51-90, shading controls, the own tariff the front end keeps, the EPW file name, fuel prices, envelope items 13-27'],
    [1613, 1690, 'the water heater, appliances and the roof, ventilation and duct settings'],
    [1692, 1904, 'photovoltaics, second envelope codes, solar system kinds, solar water heating and its texts'],
    [1911, 1912, 'the two data flags'],
    [1935, 1950, 'the solar water heater tanks'],
    [9151, 9152, 'ceiling fan flow and the no-heat temperature'],
    [10307, 10307, 'the evaporative cooler efficiency'],
    [10312, 10312, 'the number of units'],
    [10317, 10338, 'the small-building time-of-use tariff'],
    [10343, 10345, 'the window era and the window and duct types'],
    [10512, 10531, 'hoods, elevators, the sixth appliance column and the system type'],
);
# Left out: 151-177 monthly design temperatures, latitude and degree days, and
# 190-202 spares (from the weather); 753-1074 typical days, sun positions and
# sol-air temperatures; 1149-1160 the last day and rate record; 1222-1337 the
# emission factors of the built-in tables; 1559-1612 heat losses and gains;
# 1905-1910, 1913-1934 markers and values the reader drops; 1951-9150 and
# 9153-10306 the sunlit fractions of every hour and the PV peaks the run
# computes; 10346-10511 the built-in glazing table; the markers between.

# The user's lines of the scheme results file scheme<N>f.het: the tariffs a
# user revises (with flags 82 and 83) and the chart settings of the front end.
my @schemeResults = (
    [7008, 7010, 'the gas rate zone and winter gas rates'],
    [7013, 7014, 'the summer gas rates'],
    [7016, 7019, 'the gas customer charge, factor and winter months'],
    [7021, 7021, 'the winter gas baseline'],
    [7028, 7028, 'the summer gas baseline'],
    [7036, 7042, 'the electric tariff year, rate zone, winter months, tier 1-2 rates and meter charge'],
    [7045, 7046, 'the tariff factor and minimum daily charge'],
    [7048, 7050, 'the adder and second baselines'],
    [7053, 7053, 'the winter electric baseline'],
    [7060, 7060, 'the summer electric baseline'],
    [7067, 7069, 'the tier 3-5 rates'],
    [7082, 7512, 'the chart settings: schemes, styles, attributes and pages'],
    [7666, 7681, 'the fuel type, propane and oil prices, winter tier rates and adders'],
);
# Left out: the hourly tables (lines 4-6915 and 7682-11741 less the above), the
# year's bills and energy of each season, the spares, and the chart values.

# A design row holding a code: a value between two whole codes names none.
# Rows 1 and 3 the electric and gas rate codes (the residential gas rate
# code a range, below), 2 the command, 7 the
# residential building type, 18 and 20 the heating and cooling codes, 25 the
# ventilation, 30 insulation, 31 wall, 32 roof, 33 floor and 49 under-floor
# codes. (Row 26 takes any value of 0 or below; row 4 any zip code, zone or
# EPW site.)
my %codedRow = map { $_ => 1 } (1, 2, 3, 7, 18, 20, 25, 30, 31, 32, 33, 49);
# Coded scheme input lines: the start day and month (read in schemes 3-9
# only: schemes 1 and 2 always run the whole year), the small-building type,
# window era and window and duct types (read in that edition only), and the
# water heater type; and the data version (line 22, 5700 in every project
# this kernel writes: an older one is converted with a word, any other refused).
# (The results file's rate zones are the user's only under
# a revised tariff, and the PV module and inverter rows only with a system.)
my %codedInput = map { $_ => 1 } (22, 1147, 1148, 1426, 1613, 10343, 10344, 10345);

# The forms tried on a line, by what it holds.
my %forms = (
    real => [qw(p1u m1u p025 p05 zero mhalf mone whole expo far)],
    int  => [qw(p1u m1u p025 p05 zero mhalf mone whole far)],
    flag => [qw(flip dotted bad blank)],
    text => [qw(blank nul high long)],
    # A line of master.dir (its number's field 2 columns wide on a scheme's
    # line, 10 on a combination's): its number one column to the right, a
    # character in the two columns the layout skips, one past the name's 24,
    # and the forms of a text.
    dir2  => [qw(shifted skipped pastname blank nul high long)],
    dir10 => [qw(shifted skipped pastname blank nul high long)],
);
# The forms that are never a whole code.
my %outOfCode = map { $_ => 1 } qw(p1u m1u p025 p05 far);

sub readLines {
    my ($f) = @_;
    open my $h, '<:raw', $f or die "$f: $!\n";
    local $/ = "\r\n";
    my @l = <$h>;
    close $h;
    chomp @l;
    return @l;
}

# A value's digits without a point, with the exponent that places them, as a
# user types a real in exponent form: 0.2 as "2e-1", 95814 as "95814e0".
sub expo {
    my ($v) = @_;
    return '0e0' if $v == 0;
    my ($sign, $d, $f, $e) = sprintf('%.6e', $v) =~ /^(-?)(\d)\.(\d+)e([-+]\d+)$/;
    $f =~ s/0+$//;
    return sprintf('%s%s%se%d', $sign, $d, $f, $e - length $f);
}

sub kindOf {
    my ($t) = @_;
    return 'real' if $t =~ /^ *-?\d\.\d+E[-+]\d+ *$/;
    return 'int' if $t =~ /^ *-?\d+ *$/;
    return 'flag' if $t =~ /^[TF] *$/;
    return 'text';
}

# A real as the kernel writes it: " 0.9581400E+05".
sub real {
    my ($v) = @_;
    return ' 0.0000000E+00' if $v == 0;
    my ($d, $f, $e) = sprintf('%.6e', abs $v) =~ /^(\d)\.(\d+)e([-+]\d+)$/;
    return sprintf('%s0.%s%sE%+03d', $v < 0 ? '-' : ' ', $d, $f, $e + 1);
}

# A decimal as a user types it: "10.000001", "15.25", "10.".
sub plain {
    my ($v) = @_;
    my $t = sprintf('%.6f', $v);
    $t =~ s/0+$//;
    return $t;
}

sub formText {
    my ($kind, $t, $form) = @_;
    if ($kind eq 'real' || $kind eq 'int') {
        my $v = $t + 0;
        my $int = $kind eq 'int';
        my %text = (
            p1u   => plain($v + 1e-6),
            m1u   => plain($v - 1e-6),
            p025  => $int ? plain($v + 0.25) : real($v + 0.25),
            p05   => $int ? plain($v + 0.5) : real($v + 0.5),
            zero  => $int ? '0' : real(0),
            mhalf => $int ? '-0.5' : real(-0.5),
            mone  => $int ? '-1' : real(-1),
            # Typed at the line's start, as a user would, without a point.
            whole => sprintf('%d', int($v)),
            # An exponent without a point, at the line's start.
            expo  => expo($v),
            far   => $int ? '999999999' : real(1e20),
        );
        my $x = $text{$form};
        return undef if length($x) > ($int ? 11 : 14);
        # An integer right-aligned in its field as the kernel writes it; a
        # real and the whole number as typed, from the line's start.
        return $int && $form ne 'whole' ? sprintf('%11s', $x) : $x;
    }
    if ($kind eq 'flag') {
        my $flip = $t =~ /^T/ ? 'F' : 'T';
        return {flip => $flip, dotted => $flip eq 'T' ? '.TRUE.' : '.FALSE.', bad => 'X', blank => ''}->{$form};
    }
    my ($w) = $kind =~ /^dir(\d+)$/;
    if ($w && $form =~ /^(?:shifted|skipped|pastname)$/) {
        my $line = $t . (' ' x ($w + 26 - length $t));
        return {
            shifted  => ' ' . $line,
            skipped  => substr($line, 0, $w) . '7' . substr($line, $w + 1),
            pastname => $line . 'X',
        }->{$form};
    }
    my $s = $t =~ /\S/ ? $t : 'AB';
    return {
        blank => '',
        nul   => substr($s, 0, 1) . "\0" . (length($s) > 2 ? substr($s, 2) : ''),
        high  => "\xE9" . substr($s, 1),
        long  => $t . ('x' x 300),
    }->{$form};
}

sub userLines {
    my ($file, $sch) = @_;
    my @r;
    if ($file eq 'stratf.dat') {
        for my $row (1 .. 310) {
            push @r, [$row <= 200 ? 3 + 200 * ($sch - 1) + $row : 1803 + 110 * ($sch - 1) + $row - 200, $row];
        }
    } elsif ($file =~ /^scheme\d+f\.dat$/) {
        for my $g (@schemeInput) { push @r, [$_, 0] for $g->[0] .. $g->[1] }
    } elsif ($file =~ /f\.het$/) {
        for my $g (@schemeResults) { push @r, [$_, 0] for $g->[0] .. $g->[1] }
    } elsif ($file eq 'summaryf.dat') {
        # The current and the named scheme, the summary's copies of the run
        # flags and dates, the chart pages, and the floor area of each
        # combination slot (row 1 of columns 10-18).
        push @r, [$_, 0] for 4 .. 14, 19 .. 474;
        push @r, [474 + 48 * ($_ - 1) + 1, 0] for 10 .. 18;
    } elsif ($file eq 'master.dir') {
        # The nine scheme names and the nine combination codes.
        push @r, [$_, 0] for 1 .. 18;
    }
    return @r;
}

sub coded {
    my ($file, $line, $row, $ed, $sch) = @_;
    if ($file eq 'stratf.dat') {
        # Row 7 is the building type of the residential edition only.
        return $codedRow{$row} && !($row == 7 && $ed ne 'gd') ? 1 : 0;
    }
    return 0 unless $file =~ /^scheme\d+f\.dat$/ && $codedInput{$line};
    return 0 if ($line == 1147 || $line == 1148) && $sch <= 2;
    return 0 if ($line == 1426 || $line >= 10343) && $ed ne 'gds';
    return 1;
}

my $mode = shift @ARGV // '';
if ($mode eq 'cases') {
    my ($dir, $ed, $sch) = @ARGV;
    for my $file ('stratf.dat', "scheme${sch}f.dat", "scheme${sch}f.het", 'summaryf.dat', 'master.dir') {
        my @l = readLines("$dir/$file");
        for my $u (userLines($file, $sch)) {
            my ($line, $row) = @$u;
            next if $line > @l;
            my $t = $l[$line - 1];
            my $kind = $file eq 'master.dir' ? ($line <= 9 ? 'dir2' : 'dir10') : kindOf($t);
            my $c = coded($file, $line, $row, $ed, $sch);
            my %seen = ($t => 1);
            for my $form (@{$forms{$kind}}) {
                my $x = formText($kind, $t, $form);
                next if !defined $x || $seen{$x}++;
                # Every form of the data version but its own value typed
                # without a point is another version.
                my $out = $outOfCode{$form} || ($file =~ /^scheme/ && $line == 22 && $form ne 'whole');
                # The residential gas rate code selects its gas record by
                # ranges (1 up to 2, 2 up to 3, 3 up to 5 ...): a fraction
                # within them is a code, only a value far outside is none.
                $out = 0 if $file eq 'stratf.dat' && $row == 3 && $ed eq 'gd' && $form ne 'far';
                # A character master.dir does not read is never taken silently.
                ($c, $out) = (1, 1) if $file eq 'master.dir' && $form =~ /^(shifted|skipped|pastname)$/;
                printf "%s %d %s %d %s %s %d\n", $ed, $sch, $file, $line, $kind, $form, $c && $out ? 1 : 0;
            }
        }
    }
} elsif ($mode eq 'edit') {
    my ($file, $line, $kind, $form) = @ARGV;
    my @l = readLines($file);
    my $x = formText($kind, $l[$line - 1], $form);
    die "no form $form of line $line\n" unless defined $x;
    $l[$line - 1] = $x;
    open my $h, '>:raw', "$file.new" or die "$file.new: $!\n";
    print $h map { "$_\r\n" } @l;
    close $h or die "$file.new: $!\n";
    rename "$file.new", $file or die "$file: $!\n";
} else {
    die "usage: code-sweep.pl cases <dir> <edition> <scheme> | edit <file> <line> <kind> <form>\n";
}
