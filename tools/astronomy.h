#pragma once

// The few astronomical moments the Chinese calendar rests on: when the Sun
// reaches an apparent longitude (the solar terms) and when the Moon is new.
// Times are Julian days; "JDE" is Terrestrial Time, "JD" Universal Time.
namespace velkin::astronomy {

// Seconds by which Terrestrial Time runs ahead of Universal Time in a year
// (with fraction), 1900–2100.
double deltaTSeconds(double year);

// The Sun's apparent geocentric longitude at a moment, in degrees 0..360:
// the Earth's heliocentric position from the VSOP87 planetary theory
// (terms above about 0.1"), corrected for nutation and aberration.
double sunApparentLongitude(double jde);

// The moment the Sun's apparent longitude reaches `degrees`, the one
// nearest `estimateJde` (within a few weeks of it).
double sunReachesLongitude(double degrees, double estimateJde);

// The moment of the new moon with lunation number k (0 is the new moon of
// 2000-01-06; one more for each month), by the mean lunation and its
// periodic corrections: accurate to well under a minute for 1900–2100.
double newMoon(int k);

// The lunation number of the last new moon at or before a moment.
int lunationBefore(double jde);

// The day number (QDate::toJulianDay) of the calendar day in Beijing time
// (UTC+8) on which a moment given in Terrestrial Time falls.
long long beijingDay(double jde);

} // namespace velkin::astronomy
