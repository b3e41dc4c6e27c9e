#include "precise/preciseSky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

#include "catalogue/BodyTable.h"
#include "ephemeris/moon.h"
#include "precise/deltaT.h"
#include "precise/pluto.h"

namespace {
constexpr int plutoSlot = lastPlanetSlot;
constexpr double lightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;
constexpr int lightTimeSteps = 3;  // the light time settles to a microsecond
constexpr double degreesPerHour = 15.0;
constexpr double masPerArcsecond = 1000.0;
constexpr double radiansPerMas = ERFA_DAS2R / masPerArcsecond;
constexpr double minimumCosDeclination = 1e-9;  // within 0.2 mas of a pole

// eraPlan94's planet numbers for the slots 1..7 (Mercury to Neptune).
constexpr int planetNumber[8] = {0, 1, 2, 4, 5, 6, 7, 8};

SkyPlace notANumber() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
}

SkyPlace placeOf(double p[3]) {
    double ra = 0.0, dec = 0.0;
    eraC2s(p, &ra, &dec);
    return {eraAnp(ra) * ERFA_DR2D / degreesPerHour, dec * ERFA_DR2D};
}

// Ecliptic longitude of date in degrees, [0, 360), of a direction in the GCRS.
double eclipticLongitude(double toEcliptic[3][3], double p[3]) {
    double e[3];
    eraRxp(toEcliptic, p, e);
    return eraAnp(std::atan2(e[1], e[0])) * ERFA_DR2D;
}

// Heliocentric position in au (J2000 equator) of the body in slot 1..8 at TT.
void heliocentric(int slot, double tt1, double tt2, double p[3]) {
    if (slot == plutoSlot) {
        plutoHeliocentric(tt1, tt2, p);
        return;
    }
    double pv[2][3];
    if (eraPlan94(tt1, tt2, planetNumber[slot], pv) < 0) {
        p[0] = p[1] = p[2] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    eraCp(pv[0], p);
}
}  // namespace

PreciseSky::PreciseSky(double jdUt1, double jdUt2) {
    for (SkyPlace& place : bodies_) place = notANumber();
    for (SkyPlace& place : astrometric_) place = notANumber();
    for (double& distance : distances_) distance = std::numeric_limits<double>::quiet_NaN();
    const double deltaT = deltaTSeconds(jdUt1, jdUt2);
    if (!std::isfinite(jdUt1) || !std::isfinite(jdUt2) || !std::isfinite(deltaT)) return;
    finite_ = true;
    // TDB differs from TT by under 2 ms: taken as TT.
    const double tt1 = jdUt1;
    const double tt2 = jdUt2 + deltaT / ERFA_DAYSEC;
    tt1_ = tt1;
    tt2_ = tt2;

    eraPnm06a(tt1, tt2, toDate_);
    double toEcliptic[3][3];
    eraEcm06(tt1, tt2, toEcliptic);

    double earthHelio[2][3], earthBary[2][3];
    eraEpv00(tt1, tt2, earthHelio, earthBary);
    eraSxp(lightDaysPerAu, earthBary[1], earthVelocity_);
    sunDistance_ = eraPm(earthHelio[0]);
    inverseLorentz_ = std::sqrt(1.0 - eraPdp(earthVelocity_, earthVelocity_));

    // The Sun, Mercury to Pluto: light time, then annual aberration, then the
    // rotation to the equator and equinox of date.
    double sunApparent[3] = {0.0, 0.0, 0.0};
    for (int slot = sunSlot; slot <= plutoSlot; ++slot) {
        double geo[3];
        if (slot == sunSlot) {
            eraSxp(-1.0, earthHelio[0], geo);
        } else {
            double lightTime = 0.0;
            for (int step = 0; step < lightTimeSteps; ++step) {
                double helio[3];
                heliocentric(slot, tt1, tt2 - lightTime, helio);
                eraPmp(helio, earthHelio[0], geo);
                lightTime = eraPm(geo) * lightDaysPerAu;
            }
        }
        double direction[3], apparent[3], ofDate[3];
        double distance = 0.0;
        eraPn(geo, &distance, direction);
        astrometric_[slot] = placeOf(geo);
        distances_[slot] = distance;
        eraAb(direction, earthVelocity_, sunDistance_, inverseLorentz_, apparent);
        if (slot == sunSlot) eraCp(apparent, sunApparent);
        eraRxp(toDate_, apparent, ofDate);
        bodies_[slot] = placeOf(ofDate);
    }

    // The Moon: geocentric, so that the annual aberration and the Earth's own
    // motion during the light time cancel; only the light time remains.
    double moonPv[2][3];
    eraMoon98(tt1, tt2, moonPv);
    eraMoon98(tt1, tt2 - eraPm(moonPv[0]) * lightDaysPerAu, moonPv);
    double moonOfDate[3];
    eraRxp(toDate_, moonPv[0], moonOfDate);
    bodies_[moonSlot] = placeOf(moonOfDate);
    astrometric_[moonSlot] = placeOf(moonPv[0]);
    distances_[moonSlot] = eraPm(moonPv[0]);

    moonAge_ = moonAgeOf(eclipticLongitude(toEcliptic, moonPv[0]), eclipticLongitude(toEcliptic, sunApparent));
}

SkyPlace PreciseSky::star(double raHours2000, double decDegrees2000, const StarMotion& motion) const {
    if (!finite_) return notANumber();
    const double ra = raHours2000 * degreesPerHour * ERFA_DD2R;
    const double dec = decDegrees2000 * ERFA_DD2R;
    const double cosDec = std::cos(dec);
    // At a pole a motion in right ascension has no meaning: the place as it is.
    if (!(cosDec > minimumCosDeclination)) return star(raHours2000, decDegrees2000);
    double movedRa = 0.0, movedDec = 0.0, pmRa = 0.0, pmDec = 0.0, parallax = 0.0, radial = 0.0;
    // TDB taken as TT, as for the bodies.
    const int status = eraStarpm(ra, dec, motion.raMasPerYear * radiansPerMas / cosDec,
                                 motion.decMasPerYear * radiansPerMas, motion.parallaxMas / masPerArcsecond,
                                 motion.radialKmPerS, ERFA_DJ00, 0.0, tt1_, tt2_, &movedRa, &movedDec, &pmRa, &pmDec,
                                 &parallax, &radial);
    if (status < 0 || !std::isfinite(movedRa) || !std::isfinite(movedDec)) return star(raHours2000, decDegrees2000);
    return star(eraAnp(movedRa) * ERFA_DR2D / degreesPerHour, movedDec * ERFA_DR2D);
}

SkyPlace PreciseSky::star(double raHours2000, double decDegrees2000) const {
    if (!finite_) return notANumber();
    // The library takes no const arguments: copies of the instant's values.
    double velocity[3], toDate[3][3];
    eraCp(const_cast<double*>(earthVelocity_), velocity);
    eraCr(const_cast<double(*)[3]>(toDate_), toDate);
    double direction[3], apparent[3], ofDate[3];
    eraS2c(raHours2000 * degreesPerHour * ERFA_DD2R, decDegrees2000 * ERFA_DD2R, direction);
    eraAb(direction, velocity, sunDistance_, inverseLorentz_, apparent);
    eraRxp(toDate, apparent, ofDate);
    return placeOf(ofDate);
}
