#include "driver/unproject.h"

#include <algorithm>
#include <cmath>

bool unproject(const MapGeometry& g, double x, double y, double& ra, double& dec) {
    if (!(std::isfinite(g.scale) && g.scale > 0.0 && std::isfinite(x) && std::isfinite(y))) return false;
    // A point theta from the centre lands scale x tan(theta / 2) from it; a
    // map seen from the ground is turned back first.
    double across = (g.screenCentreX - x) / g.scale;
    double up = (g.screenCentreY - y) / (mapVerticalCompression * g.scale);
    if (g.fromGround) {
        const double right = x - g.screenCentreX;
        const double upward = (g.screenCentreY - y) / mapVerticalCompression;
        across = -(g.cosTurn * right + g.sinTurn * upward) / g.scale;
        up = (g.cosTurn * upward - g.sinTurn * right) / g.scale;
    }
    const double rho = std::hypot(across, up);
    const double theta = 2.0 * std::atan(rho);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    if (rho == 0.0) {
        ra = g.centreRa;
        dec = std::atan2(g.sinCentreDec, g.cosCentreDec);
    } else {
        dec = std::asin(std::clamp(cosTheta * g.sinCentreDec + up * sinTheta * g.cosCentreDec / rho, -1.0, 1.0));
        ra = g.centreRa + std::atan2(across * sinTheta, rho * g.cosCentreDec * cosTheta - up * g.sinCentreDec * sinTheta);
    }
    return std::isfinite(ra) && std::isfinite(dec);
}
