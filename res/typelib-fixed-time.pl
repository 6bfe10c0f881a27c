#!/usr/bin/perl
# Puts a fixed time into a type library made by widl, in place of the time it was made:
# widl writes "Created by WIDL version N at <ctime>" and the same moment as a 32-bit
# number (two custom data entries), which would make every build of quorvel.exe differ.
# The time is SOURCE_DATE_EPOCH (tools/package.sh sets it to the commit's time), else 0.
# Usage: perl typelib-fixed-time.pl file.tlb   (rewrites the file in place)
use strict;
use warnings;

my $file = shift or die "usage: $0 file.tlb\n";
my $epoch = $ENV{SOURCE_DATE_EPOCH} // 0;
$epoch =~ /^\d+$/ or die "$0: SOURCE_DATE_EPOCH is not a number\n";
open(my $in, '<:raw', $file) or die "$0: $file: $!\n";
my $data = do { local $/; <$in> };
close($in);

# ctime's format, 24 characters, as widl writes it.
my $when = gmtime($epoch);
# The text, its line end, then the number: custom data 'WW', VT_UI4 (0x13), four bytes.
my $count = ($data =~ s/(Created by WIDL version [0-9.]+ at )([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4})(\n?)(WW\x13\x00)(....)/$1 . $when . $3 . $4 . pack('V', $epoch)/se);
$count == 1 or die "$0: no widl time stamp found in $file (widl's format changed?)\n";

open(my $out, '>:raw', $file) or die "$0: $file: $!\n";
print $out $data;
close($out);
