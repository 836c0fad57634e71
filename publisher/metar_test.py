"""The METAR decoder on reports as stations send them. REPORTS is also the input of the
comparison with Geo::METAR in tests/differential."""

from __future__ import annotations

from fractions import Fraction

import pytest

from publisher.metar import CloudLayer, Metar, MetarError, decode, speed_in_mps

REPORTS: list[tuple[str, Metar | type[MetarError]]] = [
    ("METAR LKPR 251430Z 24012G25KT 210V280 9999 FEW030CB SCT045TCU BKN100 M02/M05 Q1012 NOSIG=",
     Metar("LKPR", 25, 14, 30, wind_direction=240, wind_speed=12, gust=25,
           variable_range=(210, 280), temperature=-2, dewpoint=-5, pressure_hpa=1012,
           clouds=(CloudLayer("FEW", 3000, "CB"), CloudLayer("SCT", 4500, "TCU"),
                   CloudLayer("BKN", 10000, None)))),
    ("LKMT 251430Z 28012G20MPS 9999 -SHRA OVC008 10/// Q1020",
     Metar("LKMT", 25, 14, 30, wind_direction=280, wind_speed=12, gust=20, wind_unit="MPS",
           temperature=10, clouds=(CloudLayer("OVC", 800, None),), pressure_hpa=1020)),
    ("LKTB 011200Z VRB02KT CAVOK 18/09 Q1018 NOSIG",
     Metar("LKTB", 1, 12, 0, wind_variable=True, wind_speed=2, temperature=18, dewpoint=9,
           clear_sky="CAVOK", pressure_hpa=1018)),
    ("LKCS 150550Z 00000KT 0300 R27/0550N FG VV001 M00/M01 Q1025",
     Metar("LKCS", 15, 5, 50, wind_direction=0, wind_speed=0, temperature=0, dewpoint=-1,
           vertical_visibility=True, pressure_hpa=1025)),
    ("LKKV 031000Z AUTO 27015KT 9999 NCD 05/M01 Q1003",
     Metar("LKKV", 3, 10, 0, auto=True, wind_direction=270, wind_speed=15, temperature=5,
           dewpoint=-1, clear_sky="NCD", pressure_hpa=1003)),
    ("SPECI EDDM 121120Z 27030G45KMH 4000NE +TSRA BKN012CB OVC030 12/11 Q1001",
     Metar("EDDM", 12, 11, 20, wind_direction=270, wind_speed=30, gust=45, wind_unit="KMH",
           temperature=12, dewpoint=11, pressure_hpa=1001,
           clouds=(CloudLayer("BKN", 1200, "CB"), CloudLayer("OVC", 3000, None)))),
    # "M/" among the remarks must not wipe the temperature out.
    ("KJFK 251451Z 31015G28KT 10SM FEW050 SCT250 M05/M14 A3012 RMK AO2 M/ SLP201 T10561139",
     Metar("KJFK", 25, 14, 51, wind_direction=310, wind_speed=15, gust=28, temperature=-5,
           dewpoint=-14, pressure_hpa=1020,
           clouds=(CloudLayer("FEW", 5000, None), CloudLayer("SCT", 25000, None)))),
    ("KJFK 250551Z 00000KT 1/2SM FG VV002 04/04 A2992 RMK AO2",
     Metar("KJFK", 25, 5, 51, wind_direction=0, wind_speed=0, temperature=4, dewpoint=4,
           vertical_visibility=True, pressure_hpa=1013)),
    ("KJFK 260051Z AUTO 18005KT P6SM CLR 22/12 A3001 RMK AO2",
     Metar("KJFK", 26, 0, 51, auto=True, wind_direction=180, wind_speed=5, temperature=22,
           dewpoint=12, clear_sky="CLR", pressure_hpa=1016)),
    ("LKPR 260600Z 33008KT 9999 SKC 01/M03 Q1030",
     Metar("LKPR", 26, 6, 0, wind_direction=330, wind_speed=8, temperature=1, dewpoint=-3,
           clear_sky="SKC", pressure_hpa=1030)),
    # The trends forecast; the wind and clouds they name are not observed.
    ("LKTB 100830Z 12004KT 9999 NSC 15/08 Q1015 BECMG SCT020 TEMPO 25020G35KT",
     Metar("LKTB", 10, 8, 30, wind_direction=120, wind_speed=4, temperature=15, dewpoint=8,
           clear_sky="NSC", pressure_hpa=1015)),
    ("EDDM 251420Z 09015KMH 9999 FEW040 21/10 Q1013 TEMPO 27025G40KMH BKN015CB",
     Metar("EDDM", 25, 14, 20, wind_direction=90, wind_speed=15, wind_unit="KMH",
           temperature=21, dewpoint=10, clouds=(CloudLayer("FEW", 4000, None),),
           pressure_hpa=1013)),
    # Every way a trend can start, a time group alone included.
    *[(f"LKPR 231030Z 24012KT 9999 FEW030 05/M01 Q1020 {trend}",
       Metar("LKPR", 23, 10, 30, wind_direction=240, wind_speed=12, temperature=5, dewpoint=-1,
             clouds=(CloudLayer("FEW", 3000, None),), pressure_hpa=1020))
      for trend in ("FM0030 07010KT 9999 SCT030", "INTER 2100/2400 4000 SHRA BKN018",
                    "TL1200 18005KT OVC005", "AT1830 18005KT OVC005", "PROB40 18030KT BKN005")],
    # Observed groups that start with a trend's letters: AUTO, PRFG (fog over some of the airport).
    ("LKPR 231030Z AUTO 24004KT 0800 PRFG FEW002 M01/M02 A2992 PROB30 0300 FG BKN001",
     Metar("LKPR", 23, 10, 30, auto=True, wind_direction=240, wind_speed=4, temperature=-1,
           dewpoint=-2, clouds=(CloudLayer("FEW", 200, None),), pressure_hpa=1013)),
    ("LKMT 201300Z 26010KT  9999   SCT040 /////  Q1011",
     Metar("LKMT", 20, 13, 0, wind_direction=260, wind_speed=10,
           clouds=(CloudLayer("SCT", 4000, None),), pressure_hpa=1011)),
    ("LKCS 201300Z 26010KT 9999 FEW040 M/ Q1011",
     Metar("LKCS", 20, 13, 0, wind_direction=260, wind_speed=10,
           clouds=(CloudLayer("FEW", 4000, None),), pressure_hpa=1011)),
    ("LKPR 201330Z 26010KT 9999 FEW040 Q1011",
     Metar("LKPR", 20, 13, 30, wind_direction=260, wind_speed=10,
           clouds=(CloudLayer("FEW", 4000, None),), pressure_hpa=1011)),
    ("LKPR 201330Z", Metar("LKPR", 20, 13, 30)),
    ("METAR LKPR 201330Z NIL=", Metar("LKPR", 20, 13, 30, nil=True)),
    # An automatic station that could not measure the wind, a height or a cloud type.
    ("LKKV 051150Z AUTO /////KT 9999 FEW/// OVC010/// //////CB 08/03 Q1008",
     Metar("LKKV", 5, 11, 50, auto=True, temperature=8, dewpoint=3, pressure_hpa=1008,
           clouds=(CloudLayer("FEW", None, None), CloudLayer("OVC", 1000, None)))),
    ("LKKV 051220Z AUTO 24006KT 9999 BKN///TCU 09/03 Q1008",
     Metar("LKKV", 5, 12, 20, auto=True, wind_direction=240, wind_speed=6, temperature=9,
           dewpoint=3, clouds=(CloudLayer("BKN", None, "TCU"),), pressure_hpa=1008)),
    ("LKKV 051150Z AUTO 25008KT 0100 FG VV/// M03/M03 Q1008",
     Metar("LKKV", 5, 11, 50, auto=True, wind_direction=250, wind_speed=8, temperature=-3,
           dewpoint=-3, vertical_visibility=True, pressure_hpa=1008)),
    ("METAR COR LKPR 251435Z 24012KT 9999 FEW030 M02/M05 Q1012",
     Metar("LKPR", 25, 14, 35, wind_direction=240, wind_speed=12, temperature=-2, dewpoint=-5,
           clouds=(CloudLayer("FEW", 3000, None),), pressure_hpa=1012)),
    ("LKPR 251430Z XYZ 24012KT ??? 9999 FEW030 12/05 Q1012 1234567",
     Metar("LKPR", 25, 14, 30, wind_direction=240, wind_speed=12, temperature=12, dewpoint=5,
           clouds=(CloudLayer("FEW", 3000, None),), pressure_hpa=1012)),
    ("", MetarError),
    ("no report here", MetarError),
    ("METAR LKPR", MetarError),
    ("LKPR 321430Z 24012KT", MetarError),  # no 32nd day
]

# Corners Geo::METAR reads otherwise than WMO's code form FM 15 (it drops the groups), so they
# stay out of the comparison.
BEYOND_GEO_METAR: list[tuple[str, Metar]] = [
    # From 100 kt (50 m/s) the code says "P99" ("P49"): at least that much.
    ("LKPR 231030Z 28050GP99KT 9999 FEW030 05/M01 Q1020",
     Metar("LKPR", 23, 10, 30, wind_direction=280, wind_speed=50, gust=99, temperature=5,
           dewpoint=-1, clouds=(CloudLayer("FEW", 3000, None),), pressure_hpa=1020)),
    ("LKPR 231030Z 240P99KT 9999 FEW030 05/M01 Q1020",
     Metar("LKPR", 23, 10, 30, wind_direction=240, wind_speed=99, temperature=5, dewpoint=-1,
           clouds=(CloudLayer("FEW", 3000, None),), pressure_hpa=1020)),
    ("UUWW 231030Z 240P49MPS 9999 FEW030 05/M01 Q1020",
     Metar("UUWW", 23, 10, 30, wind_direction=240, wind_speed=49, wind_unit="MPS",
           temperature=5, dewpoint=-1, clouds=(CloudLayer("FEW", 3000, None),),
           pressure_hpa=1020)),
    # The cloud's genus after the height, and layers written together.
    ("LKPR 231030Z 24012KT 9999 FEW025SC BKN090AC FEW///CU 05/M01 Q1020",
     Metar("LKPR", 23, 10, 30, wind_direction=240, wind_speed=12, temperature=5, dewpoint=-1,
           clouds=(CloudLayer("FEW", 2500, None), CloudLayer("BKN", 9000, None),
                   CloudLayer("FEW", None, None)), pressure_hpa=1020)),
    ("LKPR 231030Z 24012KT 9999 FEW015CV SCT120BKN180 05/M01 Q1020",
     Metar("LKPR", 23, 10, 30, wind_direction=240, wind_speed=12, temperature=5, dewpoint=-1,
           clouds=(CloudLayer("FEW", 1500, None), CloudLayer("SCT", 12000, None),
                   CloudLayer("BKN", 18000, None)), pressure_hpa=1020)),
    ("LKPR 231030Z 24012KT 9999 FEW008SCSCT020TCUBKN040CB 05/M01 Q1020",
     Metar("LKPR", 23, 10, 30, wind_direction=240, wind_speed=12, temperature=5, dewpoint=-1,
           clouds=(CloudLayer("FEW", 800, None), CloudLayer("SCT", 2000, "TCU"),
                   CloudLayer("BKN", 4000, "CB")), pressure_hpa=1020)),
]


@pytest.mark.parametrize(("report", "expected"), REPORTS + BEYOND_GEO_METAR,
                         ids=[report or "empty line" for report, _ in REPORTS + BEYOND_GEO_METAR])
def test_decodes_report(report, expected):
    if expected is MetarError:
        with pytest.raises(MetarError):
            decode(report)
    else:
        assert decode(report) == expected


@pytest.mark.parametrize(("value", "unit", "mps"), [
    (90, "KT", Fraction(463, 10)),
    (1, "KT", Fraction(463, 900)),
    (36, "KMH", Fraction(10)),
    (7, "KMH", Fraction(35, 18)),
    (7, "MPS", Fraction(7)),
])
def test_speed_in_mps_is_exact(value, unit, mps):
    assert speed_in_mps(value, unit) == mps
