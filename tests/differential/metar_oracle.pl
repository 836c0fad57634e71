#!/usr/bin/perl
# Decodes METAR reports with Geo::METAR, one a line on stdin, and writes per report one line of
# tab-separated NAME=value pairs (empty when Geo::METAR found nothing), cloud layers as
# Geo::METAR words them, separated by ";".
use strict;
use warnings;
use Geo::METAR;

my @names = qw(SITE DATE TIME MOD WIND_DIR_DEG WIND_DIR_ENG WIND_MS WIND_GUST_MS WIND_VAR_1
               WIND_VAR_2 TEMP_C DEW_C ALT_HP);
while (my $report = <STDIN>) {
    chomp $report;
    # A fresh object each time: one keeps the values of the previous report.
    my $metar = Geo::METAR->new;
    $metar->metar($report);
    my @pairs = map { "$_=" . ($metar->{$_} // '') } @names;
    push @pairs, 'SKY=' . join(';', @{ $metar->{SKY} // [] });
    print join("\t", @pairs), "\n";
}
