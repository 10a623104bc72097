/*
 * Computes the Sun's apparent longitude and the times of new moons as Julian Ephemeris Days (JDE),
 * and maps such instants to Beijing civil day numbers. sunApparentLongitude sums truncated VSOP87
 * series for the Earth and turns the result geocentric. It then adds the FK5, nutation and
 * aberration corrections, and sunReachesLongitude inverts it with Newton steps. newMoon evaluates
 * a series in the lunation number k, and lunationBefore finds the k in force at an instant.
 * beijingDay uses deltaTSeconds to take dynamical time to Universal Time before shifting to UTC+8
 * and a midnight day boundary.
 */
#include "tools/astronomy.h"

#include <cmath>
#include <numbers>
#include <span>

namespace velkin::astronomy {

namespace {

// JDE of the J2000.0 epoch; both tau and T below count from it.
constexpr double kJ2000 = 2451545.0;
// Multiplying by this turns degrees into radians, and dividing by it turns radians back into
// degrees.
constexpr double kDegree = std::numbers::pi / 180;

// std::fmod keeps the sign of its argument, so -30 stays -30 and needs +360 to become 330, while
// 725 gives 5. The result lies in [0, 360).
double normalisedDegrees(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

double sinDeg(double degrees)
{
    return std::sin(degrees * kDegree);
}

// One periodic term of VSOP87: a cos(b + c τ), a in units of 1e-8 (radian
// or astronomical unit), τ in Julian millennia from J2000.
struct VsopTerm {
    double a;
    double b;
    double c;
};

// The Earth's heliocentric ecliptic longitude (L), latitude (B) and
// distance (R), referred to the mean equinox of the date, truncated to the
// terms that move the Sun's longitude by about 0.1" or more.
constexpr VsopTerm kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr VsopTerm kL1[] = {
    {628331966747.0, 0, 0},
    {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523},
    {119, 5.796, 26.298},
    {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},
    {72, 1.14, 529.69},
    {68, 1.87, 398.15},
    {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},
    {56, 2.17, 155.42},
    {45, 0.40, 796.30},
    {36, 0.47, 775.52},
    {29, 2.65, 7.11},
    {21, 5.34, 0.98},
    {19, 1.85, 5486.78},
    {19, 4.97, 213.30},
    {17, 2.99, 6275.96},
    {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},
    {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},
    {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},
    {12, 2.08, 4694.00},
    {11, 0.77, 553.57},
    {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},
    {9, 2.70, 242.73},
    {9, 5.64, 951.72},
    {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
constexpr VsopTerm kL2[] = {
    {52919, 0, 0},
    {8720, 1.0721, 6283.0758},
    {309, 0.867, 12566.152},
    {27, 0.05, 3.52},
    {16, 5.19, 26.30},
    {16, 3.68, 155.42},
    {10, 0.76, 18849.23},
    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},
    {5, 4.66, 1577.34},
    {4, 1.03, 7.11},
    {4, 3.44, 5573.14},
    {3, 5.14, 796.30},
    {3, 6.05, 5507.55},
    {3, 1.19, 242.73},
    {3, 6.12, 529.69},
    {3, 0.31, 398.15},
    {3, 2.28, 553.57},
    {2, 4.38, 5223.69},
    {2, 3.75, 0.98},
};
constexpr VsopTerm kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},         {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr VsopTerm kL4[] = {
    {114, 3.142, 0},
    {8, 4.13, 6283.08},
    {1, 3.84, 12566.15},
};
constexpr VsopTerm kL5[] = {
    {1, 3.14, 0},
};
// Only two latitude powers are kept, so series gets two spans for B.
constexpr VsopTerm kB0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69}, {44, 3.70, 2352.87}, {32, 4.00, 1577.34},
};
constexpr VsopTerm kB1[] = {
    {9, 3.90, 5507.55},
    {6, 1.73, 5223.69},
};
constexpr VsopTerm kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr VsopTerm kR1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr VsopTerm kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr VsopTerm kR3[] = {
    {145, 4.273, 6283.076},
    {7, 3.92, 12566.15},
};
constexpr VsopTerm kR4[] = {
    {4, 2.56, 6283.08},
};

// Adds a·cos(b + c·τ) for every term in the span; an empty span gives 0.
double sum(std::span<const VsopTerm> terms, double tau)
{
    double total = 0;
    for (const VsopTerm& t : terms)
        total += t.a * std::cos(t.b + t.c * tau);
    return total;
}

// Σ τ^i · series_i, in units of 1e-8.
double series(std::initializer_list<std::span<const VsopTerm>> powers, double tau)
{
    // The i-th span is weighted by τ^i, so for L the total is L0 + L1·τ + … + L5·τ⁵. factor starts
    // at 1 and is raised after each span, so the position of a span in the list decides its power.
    double total = 0;
    double factor = 1;
    for (const auto& terms : powers) {
        total += sum(terms, tau) * factor;
        factor *= tau;
    }
    // Scales the 1e-8 units to radians for L and B, and to astronomical units for R.
    return total * 1e-8;
}

// One term of the nutation in longitude (IAU 1980): multiples of the
// Moon's elongation D, the Sun's anomaly M, the Moon's anomaly M', the
// Moon's argument of latitude F and its node Ω; coefficient in 0.0001"
// and its change per Julian century.
struct NutationTerm {
    // Small multipliers of the five arguments; every entry in the table lies between -2 and 2.
    signed char d, m, mp, f, omega;
    double coefficient;
    double perCentury;
};
// Rows run in order of falling coefficient size, and each row contributes (coefficient +
// perCentury·T)·sin(argument).
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},       {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},          {2, 0, -1, 2, 1, -10, 0},       {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},            {-2, 1, 1, 0, 0, -7, 0},        {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},           {2, 0, 1, 0, 0, 6, 0},          {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},           {2, 0, -2, 0, 1, -6, 0},        {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},           {-2, -1, 0, 2, 1, -5, 0},       {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
};

// Nutation in longitude, in degrees, T in Julian centuries from J2000.
double nutationInLongitude(double T)
{
    // D, M, M′, F and Ω are cubic polynomials in T, in degrees. They are left unreduced, because
    // sinDeg accepts any angle.
    const double d = 297.85036 + 445267.111480 * T - 0.0019142 * T * T + T * T * T / 189474;
    const double m = 357.52772 + 35999.050340 * T - 0.0001603 * T * T - T * T * T / 300000;
    const double mp = 134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250;
    const double f = 93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270;
    const double omega = 125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000;
    double total = 0;
    for (const NutationTerm& n : kNutation) {
        const double argument = n.d * d + n.m * m + n.mp * mp + n.f * f + n.omega * omega;
        // The coefficient drifts linearly with T. At T = 0 the first term alone reaches -171996 ×
        // 0.0001″ ≈ -17.2″.
        total += (n.coefficient + n.perCentury * T) * sinDeg(argument);
    }
    // Converts the 0.0001″ units to arcseconds, then divides by 3600 to get degrees.
    return total * 0.0001 / 3600;
}

} // namespace

// y is a fractional year. Each branch is a polynomial in years from its own centre, and every year
// before 1920 takes the first branch.
double deltaTSeconds(double y)
{
    // Polynomial fits to the observed values (and, from 2005 on, to their
    // expected course).
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
               + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2024) {
        // Close to the observed values: 64.7 s in 2005, 69.4 s in 2020.
        return 64.69 + 0.2905 * (y - 2005);
    }
    // From the observed value a parabola that meets the long-term trend
    // (about 203 s) by 2100.
    const double t = y - 2024;
    // For example, 2034 gives t = 10 and 70.21 + 0.02294 × 100 ≈ 72.50 s.
    return 70.21 + 0.02294 * t * t;
}

double sunApparentLongitude(double jde)
{
    // τ is in Julian millennia, as the VSOP terms need; T is in Julian centuries, as the FK5 and
    // nutation terms need.
    const double tau = (jde - kJ2000) / 365250;
    const double T = tau * 10;
    // L and B come out in radians and R in astronomical units. L keeps growing by whole turns, so
    // lambda can run far past 360 until the final normalisation.
    const double L = series({kL0, kL1, kL2, kL3, kL4, kL5}, tau);
    const double B = series({kB0, kB1}, tau);
    const double R = series({kR0, kR1, kR2, kR3, kR4}, tau);

    // Geocentric: the Sun seen from the Earth.
    double lambda = L / kDegree + 180;
    // The Sun's latitude is the Earth's with its sign flipped, now in degrees.
    const double beta = -B / kDegree;
    // To the FK5 system.
    const double lambdaPrime = (lambda - 1.397 * T - 0.00031 * T * T) * kDegree;
    // The FK5 correction is in arcseconds, hence the /3600. Its second part scales with tan β,
    // which stays near zero for the Sun.
    lambda += (-0.09033 + 0.03916 * (std::cos(lambdaPrime) + std::sin(lambdaPrime)) * std::tan(beta * kDegree))
              / 3600;
    lambda += nutationInLongitude(T);
    // At R = 1 AU the aberration is 20.4898″, about 0.00569°, and it shrinks as R grows.
    lambda -= 20.4898 / R / 3600; // aberration
    return normalisedDegrees(lambda);
}

// Returns the JDE nearest to estimateJde at which the apparent longitude equals degrees.
double sunReachesLongitude(double degrees, double estimateJde)
{
    // The Sun moves about 360° in 365.24 days; a few Newton steps on that
    // rate reach a millisecond.
    double jde = estimateJde;
    for (int i = 0; i < 10; ++i) {
        double gap = normalisedDegrees(degrees - sunApparentLongitude(jde));
        // Wraps the gap into (-180, 180] so the nearest crossing is chased. A target of 0° with
        // the Sun at 359° gives +1°. A target of 359° with the Sun at 1° gives 358°, which wraps
        // to -2°.
        if (gap > 180)
            gap -= 360;
        // Turns degrees into days at the mean rate, so 1° is about 1.0146 days.
        const double step = gap * 365.2422 / 360;
        jde += step;
        // 1e-8 day is under a millisecond. If that is never reached, the loop stops after ten
        // steps and returns the last estimate.
        if (std::fabs(step) < 1e-8)
            break;
    }
    return jde;
}

double newMoon(int k)
{
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    // E multiplies the terms that contain M: once for M, and squared for 2M.
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = 2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3;
    const double Mp = 201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4;
    const double F = 160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
    const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3;

    // Periodic corrections in days, each the sine of a combination of M, M′, F and Ω in degrees.
    jde += -0.40720 * sinDeg(Mp) + 0.17241 * E * sinDeg(M) + 0.01608 * sinDeg(2 * Mp) + 0.01039 * sinDeg(2 * F)
           + 0.00739 * E * sinDeg(Mp - M) - 0.00514 * E * sinDeg(Mp + M) + 0.00208 * E * E * sinDeg(2 * M)
           - 0.00111 * sinDeg(Mp - 2 * F) - 0.00057 * sinDeg(Mp + 2 * F) + 0.00056 * E * sinDeg(2 * Mp + M)
           - 0.00042 * sinDeg(3 * Mp) + 0.00042 * E * sinDeg(M + 2 * F) + 0.00038 * E * sinDeg(M - 2 * F)
           - 0.00024 * E * sinDeg(2 * Mp - M) - 0.00017 * sinDeg(omega) - 0.00007 * sinDeg(Mp + 2 * M)
           + 0.00004 * sinDeg(2 * Mp - 2 * F) + 0.00004 * sinDeg(3 * M) + 0.00003 * sinDeg(Mp + M - 2 * F)
           + 0.00003 * sinDeg(2 * Mp + 2 * F) - 0.00003 * sinDeg(Mp + M + 2 * F) + 0.00003 * sinDeg(Mp - M + 2 * F)
           - 0.00002 * sinDeg(Mp - M - 2 * F) - 0.00002 * sinDeg(3 * Mp + M) + 0.00002 * sinDeg(4 * Mp);

    // Planetary arguments.
    struct Planetary {
        double base;
        double perLunation;
        double coefficient;
    };
    // Each row adds coefficient·sin(base + perLunation·k) days.
    static constexpr Planetary kPlanetary[] = {
        {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056},  {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040},  {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
    };
    for (std::size_t i = 0; i < std::size(kPlanetary); ++i) {
        double argument = kPlanetary[i].base + kPlanetary[i].perLunation * k;
        // Only the first argument has a T² term.
        if (i == 0)
            argument -= 0.009173 * T2;
        jde += kPlanetary[i].coefficient * sinDeg(argument);
    }
    return jde;
}

// Returns the k whose new moon falls at or before jde and whose next new moon falls after it. An
// instant exactly at a new moon belongs to that new moon's lunation.
int lunationBefore(double jde)
{
    // Starts from the mean lunation count. The periodic corrections can move a new moon by hours,
    // so this guess can be off by one, and the two loops settle it.
    int k = int(std::floor((jde - 2451550.09766) / 29.530588861));
    while (newMoon(k + 1) <= jde)
        ++k;
    while (newMoon(k) > jde)
        --k;
    return k;
}

long long beijingDay(double jde)
{
    // The year only feeds deltaTSeconds, so the 365.25-day year is close enough.
    const double year = 2000 + (jde - kJ2000) / 365.25;
    // Turns ΔT seconds into days to go from dynamical time to Universal Time. Then +0.5 moves the
    // day boundary to midnight and +8/24 shifts to Beijing time. For example, jd 2451545.0 is
    // 20:00 Beijing time and floors to 2451545. jd 2451545.2 is 00:48 Beijing time the next day
    // and gives 2451546.
    const double jd = jde - deltaTSeconds(year) / 86400;
    // A Julian day begins at noon, the civil day at midnight; Beijing time
    // is eight hours ahead of Greenwich.
    return static_cast<long long>(std::floor(jd + 0.5 + 8.0 / 24));
}

} // namespace velkin::astronomy
