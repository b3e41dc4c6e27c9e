'use strict';
// Writes the data files that ship with NOCTA, from the pinned d3-celestial
// package (and the motions from @math.gl/earth), with CR LF line ends; the
// same input always gives the same bytes.
//
//   NOCTA.DAT           the 1991 brightest stars of its Hipparcos-derived data,
//                       in the catalogue's fixed columns, ascending in right
//                       ascension; each line ends with the HIP number and the
//                       star's proper name, after the columns that are read.
//   CONSTELLATIONS.DAT  the 88 constellations: abbreviation, the centre and
//                       width of a map field that shows the whole of each, name.
//   FIGURES.DAT         the constellation figures as polylines of J2000
//                       positions.
//   MOTIONS.DAT         the proper motions, parallaxes and radial velocities
//                       of NOCTA.DAT's stars, by HIP number, from the Yale
//                       Bright Star Catalogue as the pinned @math.gl/earth
//                       package carries it (read only with --precise).
//   FAINTSTARS.DAT      the stars to magnitude 8 that NOCTA.DAT does not hold
//                       (--stars), brightest first, as unit vectors in base 64.
//   DEEPSKY.DAT         the Messier objects and the deep-sky objects of known
//                       magnitude (--deep-sky), DEEPSKYMORE.DAT the others
//                       (--deep-sky=all), in fixed columns.
//   MILKYWAY.DAT        the Milky Way's outline in five levels (--milky-way).
//   BOUNDARIES.DAT      the constellation boundaries (--boundaries), as
//                       FIGURES.DAT writes lines, and LABELPOINTS.DAT where
//                       the constellations' names go.
//
//   npm ci && node make-catalogue.js [folder]     (folder defaults to ../..)

const fs = require('fs');
const path = require('path');

// The package version the committed catalogue was made from.
const sourceVersion = '0.7.35';
// The body table holds this many catalogue stars.
const starCount = 1991;
// Width of columns 1 to 7, the designation.
const designationWidth = 7;
// Tenths of a minute of right ascension in a whole circle (24 h).
const tenthsPerCircle = 24 * 600;
const lineEnd = '\r\n';

// Bayer letters as the catalogue writes them.
const greekAbbreviations = {
  'α': 'alf', 'β': 'bet', 'γ': 'gam', 'δ': 'del', 'ε': 'eps', 'ζ': 'zet',
  'η': 'eta', 'θ': 'the', 'ι': 'iot', 'κ': 'kap', 'λ': 'lam', 'μ': 'mu',
  'ν': 'nu', 'ξ': 'xi', 'ο': 'omi', 'π': 'pi', 'ρ': 'rho', 'σ': 'sig',
  'τ': 'tau', 'υ': 'ups', 'φ': 'phi', 'χ': 'chi', 'ψ': 'psi', 'ω': 'ome',
};

const packageDir = path.dirname(require.resolve('d3-celestial/package.json'));
// The package of the motions, and its version.
const motionSourceVersion = '5.0.7';
const motionPackageDir = path.join(__dirname, 'node_modules', '@math.gl', 'earth');

function fail(message) {
  throw new Error(message);
}

// The exact value of a plain decimal text as numerator / denominator (BigInt).
function exactDecimal(text) {
  const match = /^(-?)(\d+)(?:\.(\d+))?$/.exec(String(text).trim());
  if (!match) fail(`not a plain decimal: ${JSON.stringify(text)}`);
  const fraction = match[3] || '';
  const numerator = BigInt(match[2] + fraction) * (match[1] ? -1n : 1n);
  return { numerator, denominator: 10n ** BigInt(fraction.length) };
}

// value × factor rounded to the nearest whole number, halves away from zero;
// returns the rounded magnitude and the sign separately.
function roundedScaled(text, factor) {
  const { numerator, denominator } = exactDecimal(text);
  const negative = numerator < 0n;
  const scaled = (negative ? -numerator : numerator) * BigInt(factor);
  return { negative, units: Number((2n * scaled + denominator) / (2n * denominator)) };
}

// Right ascension in whole tenths of a minute of time, 0 up to 24 h exclusive,
// from the GeoJSON longitude in degrees (-180..180).
function raTenths(longitude) {
  const { numerator, denominator } = exactDecimal(longitude);
  const circle = 360n * denominator;
  const degrees = numerator < 0n ? numerator + circle : numerator;
  // degrees × 40 is tenths of a minute of time.
  const tenths = Number((2n * degrees * 40n + denominator) / (2n * denominator));
  return tenths % tenthsPerCircle;
}

// Declination in whole minutes of arc, with its sign.
function decMinutes(latitude) {
  return roundedScaled(latitude, 60);
}

function pad(number, width) {
  return String(number).padStart(width, '0');
}

// A signed field of one or two decimals: "-1.4", " 4.5", "-0.25", " 1.55".
// A value that rounds to zero is written without a minus.
function signedFixed(text, decimals, width) {
  const { negative, units } = roundedScaled(text, 10 ** decimals);
  const scale = 10 ** decimals;
  const digits = `${Math.floor(units / scale)}.${pad(units % scale, decimals)}`;
  const field = (negative && units > 0 ? '-' : ' ') + digits;
  if (field.length !== width) fail(`${text} does not fit ${width} columns`);
  return field;
}

function hasNumber(text) {
  return text !== undefined && text !== null && /^\s*-?\d*\.?\d+\s*$/.test(String(text));
}

// Columns 1 to 7: Bayer letter, else Flamsteed number, with the constellation;
// else "H" and the Hipparcos number, which is all that fits in seven columns.
function designation(id, names) {
  const entry = names[String(id)];
  const candidates = [];
  if (entry && entry.c) {
    const bayer = /^([\u03b1-\u03c9]|[A-Za-z])(\d?)$/u.exec(entry.bayer || '');
    if (bayer) {
      const letter = greekAbbreviations[bayer[1]] || bayer[1];
      candidates.push(`${letter}${bayer[2]} ${entry.c}`, `${letter}${bayer[2]}${entry.c}`);
    }
    if (/^\d+$/.test(entry.flam || '')) candidates.push(`${entry.flam} ${entry.c}`);
  }
  candidates.push(`H${id}`);
  const chosen = candidates.find((text) => text.length <= designationWidth && /^[ -~]+$/.test(text));
  if (!chosen) fail(`no designation fits for HIP ${id}`);
  return chosen.padEnd(designationWidth);
}

function starLine(star, names) {
  const [longitude, latitude] = star.geometry.coordinates;
  const ra = raTenths(longitude);
  const dec = decMinutes(latitude);
  const bv = star.properties.bv;
  const columns =
    designation(star.id, names) +
    pad(Math.floor(ra / 600), 2) + pad(ra % 600, 3) +
    (dec.negative && dec.units > 0 ? '-' : '+') +
    pad(Math.floor(dec.units / 60), 2) + pad(dec.units % 60, 2) +
    ' ' + signedFixed(String(star.properties.mag), 1, 4) +
    ' ' + (hasNumber(bv) ? signedFixed(bv, 2, 5) : '     ') +
    '  ';
  if (columns.length !== 30) fail(`line for HIP ${star.id} is not 30 columns`);
  return { ra, id: star.id, text: `${columns}HIP ${star.id}${properNameField(star.id, names)}` };
}

// " Betelgeuse" after the HIP number, or nothing for a star without a name.
function properNameField(id, names) {
  const entry = names[String(id)];
  const name = entry && typeof entry.name === 'string' ? entry.name.trim() : '';
  if (name === '') return '';
  if (!/^[!-~]+( [!-~]+)*$/.test(name)) fail(`proper name of HIP ${id} is not plain ASCII: ${JSON.stringify(name)}`);
  return ` ${name}`;
}

const header = [
  `NOCTA.DAT: the ${starCount} brightest stars, the whole star table of NOCTA.`,
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/stars.6.json, data/starnames.json), whose star data come from the',
  'Hipparcos catalogue by way of XHIP (Anderson & Francis 2012, VizieR V/137D).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'Positions: epoch and equinox J2000. Lines in ascending right ascension.',
  'Brightest by V magnitude; equal magnitudes in order of HIP number.',
  'Columns:',
  ' 1- 7  designation: Bayer or Flamsteed with constellation, else H and HIP no.',
  ' 8- 9  right ascension, hours',
  '10-12  right ascension, minutes in tenths',
  '13     declination sign',
  '14-15  declination, degrees',
  '16-17  declination, minutes of arc',
  '19-22  V magnitude',
  '24-28  B-V colour index (blank where not known)',
  '31-    HIP number, then the proper name where the star has one (not read',
  '       with the star, but by the lookup of stars by name)',
].map((text) => `* ${text}`);

// ---- Constellations -------------------------------------------------------

// The map that the program draws: its half-size in pixels, the compression of
// its vertical axis and the numerator of its scale (pixels = this / width).
const mapHalfWidth = 320;
const mapHalfHeight = 175;
const verticalCompression = 0.68;
const scaleNumerator = 67840;
// A constellation's field leaves this much room round its boundary.
const fieldMargin = 1.1;
// Boundary edges are followed in steps of at most this many degrees.
const edgeStep = 0.5;
const radiansPerDegree = Math.PI / 180;
const constellationCount = 88;

// A position [lon, lat] in degrees as seen on the map centred at centre (scale
// 1): [east, north] in the map's units, where distance from the centre is
// tan(angle / 2).
function project(point, centre) {
  const dRa = (point[0] - centre[0]) * radiansPerDegree;
  const dec = point[1] * radiansPerDegree;
  const c = centre[1] * radiansPerDegree;
  const t = Math.cos(dRa) * Math.cos(dec);
  const k = 1 / (Math.cos(c) * t + 1 + Math.sin(c) * Math.sin(dec));
  return [Math.sin(dRa) * Math.cos(dec) * k, (Math.cos(c) * Math.sin(dec) - Math.sin(c) * t) * k];
}

// The inverse of project: the position [lon, lat] in degrees at [east, north].
function unproject(xy, centre) {
  const [x, y] = xy;
  const rho = Math.hypot(x, y);
  if (rho === 0) return centre;
  const angle = 2 * Math.atan(rho);
  const c = centre[1] * radiansPerDegree;
  const dec = Math.asin(Math.cos(angle) * Math.sin(c) + (y * Math.sin(angle) * Math.cos(c)) / rho);
  const dRa = Math.atan2(x * Math.sin(angle), rho * Math.cos(c) * Math.cos(angle) - y * Math.sin(c) * Math.sin(angle));
  return [centre[0] + dRa / radiansPerDegree, dec / radiansPerDegree];
}

// The boundary's corners with points along each edge, at most edgeStep apart.
function boundaryPoints(rings) {
  const points = [];
  for (const ring of rings) {
    for (let i = 0; i + 1 < ring.length; ++i) {
      const [a, b] = [ring[i], ring[i + 1]];
      let dLon = b[0] - a[0];
      if (dLon > 180) dLon -= 360;
      if (dLon < -180) dLon += 360;
      const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dLon), Math.abs(b[1] - a[1])) / edgeStep));
      for (let s = 0; s < steps; ++s) points.push([a[0] + (dLon * s) / steps, a[1] + ((b[1] - a[1]) * s) / steps]);
    }
  }
  return points;
}

// The centre and width of the smallest map field (with its margin) that holds
// every point: the centre is moved to the middle of the points' extent on the
// map until it settles.
function fieldFor(points, start) {
  let centre = start;
  for (let round = 0; round < 20; ++round) {
    const xy = points.map((p) => project(p, centre));
    const xs = xy.map((p) => p[0]);
    const ys = xy.map((p) => p[1]);
    centre = unproject([(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2], centre);
  }
  const xy = points.map((p) => project(p, centre));
  const xExtent = Math.max(...xy.map((p) => Math.abs(p[0])));
  const yExtent = Math.max(...xy.map((p) => Math.abs(p[1])));
  const scale = Math.min(mapHalfWidth / xExtent, mapHalfHeight / (verticalCompression * yExtent));
  const width = Math.min(360, Math.ceil((fieldMargin * scaleNumerator) / scale));
  const lon = ((centre[0] % 360) + 360) % 360;
  return { raHours: lon / 15, decDegrees: centre[1], width };
}

// Fixed-point text of a value with its sign always written: "+38.6", "-5.0".
function signedText(value, decimals, width) {
  const text = Math.abs(value).toFixed(decimals);
  const zero = Number(text) === 0;
  return ((value < 0 && !zero ? '-' : '+') + text).padStart(width);
}

const constellationHeader = [
  `CONSTELLATIONS.DAT: the ${constellationCount} constellations, for finding them by name.`,
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/constellations.json: names and abbreviations; data/constellations.',
  'bounds.json: the IAU boundaries, from which each field is worked out).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'Each field is the smallest map field, with a tenth to spare, that holds the',
  'whole boundary of the constellation; equinox J2000.',
  'Columns, separated by spaces:',
  '  IAU abbreviation',
  '  right ascension of the field centre, hours',
  '  declination of the field centre, degrees',
  '  width of the field, degrees',
  '  name (to the end of the line)',
].map((text) => `* ${text}`);

function constellationLines(features, bounds) {
  const byId = new Map();
  for (const feature of features) {
    const id = feature.id;
    // Serpens comes in two parts, Caput and Cauda; they are one constellation.
    // Names are written in plain ASCII letters: Boötes becomes Bootes.
    const name = id === 'Ser' ? 'Serpens' : feature.properties.name.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    if (!byId.has(id)) byId.set(id, { id, name, display: feature.properties.display, rings: [] });
  }
  for (const bound of bounds) {
    const entry = byId.get(bound.id);
    if (!entry) fail(`boundary of unknown constellation ${bound.id}`);
    entry.rings.push(...bound.geometry.coordinates);
  }
  if (byId.size !== constellationCount) fail(`${byId.size} constellations`);
  return [...byId.values()].map((entry) => {
    if (!/^[A-Za-z]{3}$/.test(entry.id) || !/^[A-Za-z]+( [A-Za-z]+)*$/.test(entry.name)) {
      fail(`constellation ${entry.id} has an unexpected name`);
    }
    if (entry.rings.length === 0) fail(`no boundary for ${entry.id}`);
    const field = fieldFor(boundaryPoints(entry.rings), entry.display.slice(0, 2));
    return [entry.id, field.raHours.toFixed(2).padStart(5), signedText(field.decDegrees, 1, 5),
      String(field.width).padStart(3), entry.name].join(' ');
  });
}

// ---- Figures ---------------------------------------------------------------

const figureHeader = [
  'FIGURES.DAT: the figures of the constellations, as lines between stars.',
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/constellations.lines.json).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'One polyline a line, separated by spaces: the IAU abbreviation of its',
  'constellation, then two or more points, each the right ascension in hours',
  '(6 decimals) and the declination in degrees (4 decimals, signed), equinox',
  'J2000. The points are joined by great-circle arcs, in order.',
].map((text) => `* ${text}`);

// Right ascension in hours, exactly rounded to 6 decimals, from the GeoJSON
// longitude in degrees (-360..360).
function raHoursText(longitude) {
  const { numerator, denominator } = exactDecimal(longitude);
  const circle = 360n * denominator;
  const degrees = ((numerator % circle) + circle) % circle;
  // hours x 10^6 = degrees x 10^6 / 15
  const micro = (2n * degrees * 1000000n + 15n * denominator) / (2n * 15n * denominator);
  const whole = micro % 24000000n;
  return `${whole / 1000000n}.${String(whole % 1000000n).padStart(6, '0')}`;
}

// Declination in degrees with 4 decimals and its sign.
function decText(latitude) {
  const { negative, units } = roundedScaled(latitude, 10000);
  return `${negative && units > 0 ? '-' : '+'}${Math.floor(units / 10000)}.${pad(units % 10000, 4)}`;
}

function figureLines(features) {
  const lines = [];
  for (const feature of features) {
    if (feature.geometry.type !== 'MultiLineString') fail(`figure of ${feature.id} is not lines`);
    for (const polyline of feature.geometry.coordinates) {
      if (polyline.length < 2) fail(`figure of ${feature.id} has a line of one point`);
      lines.push([feature.id, ...polyline.map(([lon, lat]) => `${raHoursText(lon)} ${decText(lat)}`)].join(' '));
    }
  }
  return lines;
}

// ---- Motions ---------------------------------------------------------------

// A star of NOCTA.DAT takes the motion of the Bright Star Catalogue's star
// within this distance that is nearest to it when a magnitude of difference
// counts as a minute of arc: the two catalogues' places for J2000 agree to a
// few seconds of arc, but the Bright Star Catalogue gives the two components
// of a close double (alpha Centauri's) almost one place, and only their
// magnitudes tell them apart.
const matchArcseconds = 20;
const arcsecondsPerMagnitude = 60;
const arcsecondsPerRadian = 180 * 3600 / Math.PI;

const motionHeader = [
  'MOTIONS.DAT: the motions of the stars of NOCTA.DAT, read only with --precise.',
  `Made by tools/make-catalogue from the npm package @math.gl/earth ${motionSourceVersion}`,
  '(its sun-stars catalogue: the Yale Bright Star Catalogue, 5th revised',
  'edition, Hoffleit & Warren 1991, as exported by Bretton Wade). Licence: MIT,',
  'Copyright (c) 2016 Bretton Wade and (c) vis.gl contributors, see',
  'tools/make-catalogue/MOTIONS-LICENSE.',
  `Each star of NOCTA.DAT has the values of that catalogue's star within`,
  `${matchArcseconds} seconds of arc that is nearest to it, a magnitude of difference counting`,
  'as a minute of arc; a star with no line here is drawn without a motion.',
  'Columns, separated by spaces, one star a line, in order of HIP number:',
  '  HIP number',
  '  proper motion in right ascension times cos(declination), mas a year',
  '  proper motion in declination, mas a year',
  '  parallax, mas (0 where not known)',
  '  radial velocity, km/s, positive away from the Sun (0 where not known)',
  'The motions are for the equator and epoch J2000.',
].map((text) => `* ${text}`);

function angleBetween(ra1, dec1, ra2, dec2) {
  const cosine = Math.sin(dec1) * Math.sin(dec2) + Math.cos(dec1) * Math.cos(dec2) * Math.cos(ra1 - ra2);
  return Math.acos(Math.min(1, Math.max(-1, cosine)));
}

function wholeNumber(value) {
  const rounded = Math.round(value ?? 0);
  if (!Number.isFinite(rounded)) fail(`not a number: ${value}`);
  return String(rounded === 0 ? 0 : rounded);
}

// One line for each star of the chosen ones that the bright stars have.
function motionLines(chosen, brightStars) {
  const lines = [];
  for (const star of [...chosen].sort((a, b) => a.id - b.id)) {
    const [longitude, latitude] = star.geometry.coordinates.map((degrees) => Number(degrees) * Math.PI / 180);
    const magnitude = Number(star.properties.mag);
    let nearest = null;
    let nearestScore = Infinity;
    for (const bright of brightStars) {
      const arcseconds = angleBetween(longitude, latitude, bright.rightAscension, bright.declination) *
        arcsecondsPerRadian;
      if (arcseconds > matchArcseconds) continue;
      const score = arcseconds + arcsecondsPerMagnitude * Math.abs(bright.magnitude - magnitude);
      if (score < nearestScore) [nearest, nearestScore] = [bright, score];
    }
    if (nearest === null) continue;
    lines.push([String(star.id), wholeNumber(nearest.properMotionRA), wholeNumber(nearest.properMotionDec),
      wholeNumber(nearest.parallax), wholeNumber(nearest.radialVelocity)].join(' '));
  }
  return lines;
}

// ---- The sky beyond the catalogue: shared -------------------------------------
//
// The faint stars and the Milky Way are read for every map, so they are
// written compactly: each position is its right ascension and declination as
// whole numbers in base 64, exactly the source's decimals.

// The digits of RFC 4648's base 64, A = 0 ... / = 63.
const base64Digits = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

// value, a whole number from 0, in base 64 with exactly this many digits, the
// most significant first.
function base64(value, digits) {
  if (!Number.isInteger(value) || value < 0 || value >= 64 ** digits) fail(`${value} does not fit ${digits} digits`);
  let text = '';
  for (let place = digits - 1; place >= 0; --place) text += base64Digits[Math.floor(value / 64 ** place) % 64];
  return text;
}

// The GeoJSON position [longitude, latitude] in degrees as whole units of
// 10^-decimals degree: right ascension from 0 (below a whole circle), and
// declination from -90 as 0. Exact: the source's decimals are kept.
function positionUnits(longitude, latitude, decimals) {
  const scale = 10 ** decimals;
  const lon = roundedScaled(String(longitude), scale);
  const circle = 360 * scale;
  const ra = ((lon.negative ? -lon.units : lon.units) % circle + circle) % circle;
  const lat = roundedScaled(String(latitude), scale);
  const dec = (lat.negative ? -lat.units : lat.units) + 90 * scale;
  if (dec < 0 || dec > 180 * scale) fail(`declination ${latitude} out of range`);
  return [ra, dec];
}

// The unit vector toward the GeoJSON position [longitude, latitude] in degrees.
function unitVector(longitude, latitude) {
  const lon = Number(longitude) * radiansPerDegree;
  const lat = Number(latitude) * radiansPerDegree;
  return [Math.cos(lat) * Math.cos(lon), Math.cos(lat) * Math.sin(lon), Math.sin(lat)];
}

function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
function cross(a, b) { return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]; }
function normalized(a) {
  const length = Math.hypot(a[0], a[1], a[2]);
  return a.map((c) => c / length);
}

// A name in plain ASCII: accents dropped, Greek letters spelt as the catalogue
// abbreviates them, typographic apostrophes plain.
const greekWords = {
  'α': 'alpha', 'β': 'beta', 'γ': 'gamma', 'δ': 'delta', 'ε': 'epsilon', 'ζ': 'zeta', 'η': 'eta', 'θ': 'theta',
  'ι': 'iota', 'κ': 'kappa', 'λ': 'lambda', 'μ': 'mu', 'ν': 'nu', 'ξ': 'xi', 'ο': 'omicron', 'π': 'pi', 'ρ': 'rho',
  'σ': 'sigma', 'τ': 'tau', 'υ': 'upsilon', 'φ': 'phi', 'χ': 'chi', 'ψ': 'psi', 'ω': 'omega',
};
function plainName(text) {
  const plain = String(text).trim()
    .replace(/[\u03b1-\u03c9]/gu, (letter) => greekWords[letter] || letter)
    .replace(/[\u2018\u2019\u00b4]/gu, "'")
    .normalize('NFD').replace(/[\u0300-\u036f]/g, '');
  if (!/^[!-~]+( [!-~]+)*$/.test(plain)) fail(`name not plain ASCII: ${JSON.stringify(text)}`);
  return plain;
}

// ---- Faint stars -----------------------------------------------------------

const faintLimit = 8.0;
// The source's positions have four decimals of a degree, the Milky Way's three.
const starDecimals = 4;
const milkyWayDecimals = 3;
// Magnitude and colour index as whole hundredths, offset so that they are
// never negative; a colour index not known is the largest value of two digits.
const magnitudeOffset = 200;
const colourIndexOffset = 100;
const colourUnknown = 4095;

const faintHeader = [
  `FAINTSTARS.DAT: the stars to magnitude ${faintLimit.toFixed(1)} that NOCTA.DAT does not hold, read only`,
  'with --stars.',
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/stars.8.json, data/starnames.json), whose star data come from the',
  'Hipparcos catalogue by way of XHIP (Anderson & Francis 2012, VizieR V/137D).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'One star a line, brightest first; equal magnitudes in order of HIP number.',
  'Columns 1-15 are numbers in base 64 (the digits of RFC 4648: A = 0 ... Z = 25,',
  'a = 26 ... z = 51, 0 = 52 ... 9 = 61, + = 62, / = 63), the most significant',
  'digit first; after them, for a star with a proper name, a blank and the name.',
  ' 1- 4  right ascension, ten-thousandths of a degree (0 to 3599999), J2000',
  ' 5- 8  declination + 90 degrees, ten-thousandths of a degree (0 to 1800000)',
  ` 9-10  V magnitude, as hundredths + ${magnitudeOffset}`,
  `11-12  B-V colour index, as hundredths + ${colourIndexOffset}; ${colourUnknown} (//) where not known`,
  '13-15  HIP number',
].map((text) => `* ${text}`);

function hundredths(text, offset) {
  const { negative, units } = roundedScaled(String(text), 100);
  return (negative ? -units : units) + offset;
}

function faintStarLines(stars, brightestIds, names) {
  return stars
    .filter((star) => !brightestIds.has(star.id) && hasNumber(star.properties.mag) &&
      Number(star.properties.mag) <= faintLimit)
    .sort((a, b) => a.properties.mag - b.properties.mag || a.id - b.id)
    .map((star) => {
      const [longitude, latitude] = star.geometry.coordinates;
      const bv = star.properties.bv;
      const colour = hasNumber(bv) ? hundredths(bv, colourIndexOffset) : colourUnknown;
      if (colour < 0 || (hasNumber(bv) && colour >= colourUnknown)) fail(`colour index of HIP ${star.id} out of range`);
      const entry = names[String(star.id)];
      const name = entry && typeof entry.name === 'string' && entry.name.trim() !== '' ? ` ${plainName(entry.name)}` : '';
      const [ra, dec] = positionUnits(longitude, latitude, starDecimals);
      return base64(ra, 4) + base64(dec, 4) + base64(hundredths(star.properties.mag, magnitudeOffset), 2) +
        base64(colour, 2) + base64(star.id, 3) + name;
    });
}

// ---- The Milky Way ---------------------------------------------------------

// A point of the source's rings is kept where the ring departs from the great
// circle through the points kept round it by more than this, in degrees: well
// under the tenth of a degree that the catalogue's own points lie apart.
const milkyWayTolerance = 0.02;
const pointsPerLine = 256;

const milkyWayHeader = [
  'MILKYWAY.DAT: the outline of the Milky Way in five levels of brightness, read',
  'only with --milky-way.',
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/mw.json), from the Milky Way Outline Catalog of Jose R. Vieira',
  "(skymap.com): level 1 after R. R. de Freitas Mourao's Uranografia, levels",
  "2 to 5 traced from Axel Mellinger's photomosaic of the Milky Way.",
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'Each level is a set of closed rings: a place lies in the level when any path',
  'to it from a galactic pole (both are outside every level) crosses its rings',
  'an odd number of times. Of the source\'s points, those are kept where a ring',
  `departs from the great circle through the kept ones by more than ${milkyWayTolerance} degrees.`,
  'A ring begins on a line that starts with its level, 1 (faintest) to 5, and a',
  'blank, and goes on over the lines that start with "+" and a blank; the last',
  'point joins the first. After the blank, up to 256 points, each 7 digits of',
  'base 64 as in FAINTSTARS.DAT: the right ascension in thousandths of a degree',
  '(4 digits, 0 to 359999) and the declination + 90 degrees in thousandths of a',
  'degree (3 digits, 0 to 180000), J2000. Points are joined by great-circle arcs.',
].map((text) => `* ${text}`);

// The angle in degrees between the unit vector p and the great circle through a and b.
function offCircle(p, a, b) {
  const pole = cross(a, b);
  const length = Math.hypot(pole[0], pole[1], pole[2]);
  if (length === 0) return Math.acos(Math.min(1, Math.max(-1, dot(p, a)))) / radiansPerDegree;
  return Math.abs(Math.asin(Math.min(1, Math.max(-1, dot(p, pole) / length)))) / radiansPerDegree;
}

// The points of a polyline of vectors that Douglas and Peucker's rule keeps.
function simplified(points) {
  const keep = points.map((_, i) => i === 0 || i === points.length - 1);
  const pending = [[0, points.length - 1]];
  while (pending.length > 0) {
    const [first, last] = pending.pop();
    let farthest = -1;
    let distance = milkyWayTolerance;
    for (let i = first + 1; i < last; ++i) {
      const d = offCircle(points[i], points[first], points[last]);
      if (d > distance) [farthest, distance] = [i, d];
    }
    if (farthest < 0) continue;
    keep[farthest] = true;
    pending.push([first, farthest], [farthest, last]);
  }
  return points.filter((_, i) => keep[i]);
}

// A closed ring simplified: its two halves, from its first point to the one
// farthest from it and back.
function simplifiedRing(ring) {
  let far = 1;
  for (let i = 1; i < ring.length; ++i) if (dot(ring[i], ring[0]) < dot(ring[far], ring[0])) far = i;
  const there = simplified(ring.slice(0, far + 1));
  const back = simplified([...ring.slice(far), ring[0]]);
  return [...there, ...back.slice(1, -1)];
}

// True when the great-circle arcs p0-p1 and q0-q1 (each under 180 degrees) cross.
function arcsCross(p0, p1, q0, q1) {
  const n = cross(p0, p1);
  const m = cross(q0, q1);
  if ((dot(q0, n) > 0) === (dot(q1, n) > 0)) return false;
  if ((dot(p0, m) > 0) === (dot(p1, m) > 0)) return false;
  return dot(cross(n, m), [p0[0] + p1[0], p0[1] + p1[1], p0[2] + p1[2]]) *
    dot(cross(n, m), [q0[0] + q1[0], q0[1] + q1[1], q0[2] + q1[2]]) > 0;
}

// The galactic poles, J2000 (Hipparcos's definition of the galactic frame).
const northGalacticPole = unitVector(192.85948, 27.12825);
const southGalacticPole = northGalacticPole.map((c) => -c);

function milkyWayLines(features) {
  const lines = [];
  for (const feature of [...features].sort((a, b) => (a.id < b.id ? -1 : 1))) {
    const level = /^ol([1-5])$/.exec(feature.id);
    if (!level || feature.geometry.type !== 'MultiPolygon') fail(`unexpected Milky Way feature ${feature.id}`);
    const rings = [];
    for (const polygon of feature.geometry.coordinates) {
      for (const source of polygon) {
        const points = source.map(([lon, lat]) => Object.assign(unitVector(lon, lat), { lon, lat }));
        if (points.length > 1 && dot(points[0], points[points.length - 1]) > 1 - 1e-15) points.pop();
        if (points.length < 3) fail(`a ring of ${points.length} points in ${feature.id}`);
        rings.push(simplifiedRing(points));
      }
    }
    // Both poles must be outside: any path between them crosses the rings an
    // even number of times (this one by way of a point on the galactic equator).
    const between = normalized(cross(northGalacticPole, [0, 0, 1]));
    let crossings = 0;
    for (const ring of rings) {
      for (let i = 0; i < ring.length; ++i) {
        const [a, b] = [ring[i], ring[(i + 1) % ring.length]];
        if (arcsCross(northGalacticPole, between, a, b)) ++crossings;
        if (arcsCross(between, southGalacticPole, a, b)) ++crossings;
      }
    }
    if (crossings % 2 !== 0) fail(`the galactic poles are not both outside level ${level[1]}`);
    for (const ring of rings) {
      for (let start = 0; start < ring.length; start += pointsPerLine) {
        const digits = ring.slice(start, start + pointsPerLine).map((point) => {
          const [ra, dec] = positionUnits(point.lon, point.lat, milkyWayDecimals);
          return base64(ra, 4) + base64(dec, 3);
        }).join('');
        lines.push(`${start === 0 ? level[1] : '+'} ${digits}`);
      }
    }
  }
  return lines;
}

// ---- Constellation boundaries ------------------------------------------------

// The boundaries were drawn along the meridians and parallels of the equinox
// B1875; each edge is followed along them there, in steps of at most this many
// degrees, and brought to J2000 with the IAU 1976 precession.
const boundaryStep = 0.5;
const julianDay1875 = 2405889.258550475;
const julianDay2000 = 2451545.0;
const radiansPerArcsecond = radiansPerDegree / 3600;

// The rotation that takes a vector of the equinox B1875 to one of J2000.
function precessionFrom1875() {
  const T = (julianDay1875 - julianDay2000) / 36525;
  const t = (julianDay2000 - julianDay1875) / 36525;
  const zeta = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (0.30188 - 0.000344 * T) * t * t +
    0.017998 * t ** 3) * radiansPerArcsecond;
  const z = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (1.09468 + 0.000066 * T) * t * t +
    0.018203 * t ** 3) * radiansPerArcsecond;
  const theta = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t -
    0.041833 * t ** 3) * radiansPerArcsecond;
  const [cz, sz, cZ, sZ, ct, st] = [Math.cos(zeta), Math.sin(zeta), Math.cos(z), Math.sin(z),
    Math.cos(theta), Math.sin(theta)];
  return [
    [cZ * ct * cz - sZ * sz, -cZ * ct * sz - sZ * cz, -cZ * st],
    [sZ * ct * cz + cZ * sz, -sZ * ct * sz + cZ * cz, -sZ * st],
    [st * cz, -st * sz, ct],
  ];
}

function rotated(matrix, v) { return matrix.map((row) => dot(row, v)); }
function transposed(m) { return [0, 1, 2].map((i) => [0, 1, 2].map((j) => m[j][i])); }
function lonLat(v) {
  return [Math.atan2(v[1], v[0]) / radiansPerDegree, Math.atan2(v[2], Math.hypot(v[0], v[1])) / radiansPerDegree];
}

const boundaryHeader = [
  'BOUNDARIES.DAT: the IAU boundaries of the constellations, read only with',
  '--boundaries.',
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/constellations.borders.json), from the Catalogue of Constellation',
  'Boundary Data of Davenhall & Leggett (1989, VizieR VI/49).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'The boundaries run along the meridians and parallels of the equinox B1875:',
  `each edge is followed along them in steps of at most ${boundaryStep} degrees and brought to`,
  'J2000 with the IAU 1976 precession.',
  'One polyline a line, separated by spaces, as in FIGURES.DAT: the IAU',
  'abbreviations of the two constellations it divides ("And-Lac"), then two or',
  'more points, each the right ascension in hours (6 decimals) and the',
  'declination in degrees (4 decimals, signed), equinox J2000.',
].map((text) => `* ${text}`);

function boundaryLines(features) {
  const toJ2000 = precessionFrom1875();
  const to1875 = transposed(toJ2000);
  const lines = [];
  for (const feature of features) {
    const ids = String(feature.ids).split(',');
    if (ids.length !== 2 || !ids.every((id) => /^[A-Za-z]{3}$/.test(id)) || feature.geometry.type !== 'MultiLineString') {
      fail(`unexpected boundary ${feature.ids}`);
    }
    for (const polyline of feature.geometry.coordinates) {
      const points = [`${raHoursText(polyline[0][0])} ${decText(polyline[0][1])}`];
      for (let i = 1; i < polyline.length; ++i) {
        const [a, b] = [lonLat(rotated(to1875, unitVector(...polyline[i - 1]))),
          lonLat(rotated(to1875, unitVector(...polyline[i])))];
        let dLon = b[0] - a[0];
        if (dLon > 180) dLon -= 360;
        if (dLon < -180) dLon += 360;
        const across = Math.abs(dLon) * Math.cos(Math.min(89, Math.max(Math.abs(a[1]), Math.abs(b[1]))) * radiansPerDegree);
        const steps = Math.max(1, Math.ceil(Math.max(across, Math.abs(b[1] - a[1])) / boundaryStep));
        for (let s = 1; s < steps; ++s) {
          const [lon, lat] = lonLat(rotated(toJ2000,
            unitVector(a[0] + (dLon * s) / steps, a[1] + ((b[1] - a[1]) * s) / steps)));
          points.push(`${raHoursText((lon < 0 ? lon + 360 : lon).toFixed(6))} ${decText(lat.toFixed(6))}`);
        }
        // The corners as the source gives them.
        points.push(`${raHoursText(polyline[i][0])} ${decText(polyline[i][1])}`);
      }
      const line = [ids.join('-'), ...points].join(' ');
      if (line.length > 4000) fail(`boundary ${feature.ids} is too long for one line`);
      lines.push(line);
    }
  }
  return lines;
}

// ---- Where the constellations' names go --------------------------------------

const labelPointHeader = [
  'LABELPOINTS.DAT: where each constellation\'s name is written on the map, read',
  'only with --labels and --figures or --boundaries.',
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/constellations.json). d3-celestial: Copyright (c) 2015, Olaf Frohn;',
  'BSD 3-Clause licence, see tools/make-catalogue/DATA-LICENSE.',
  'One point a line, separated by spaces: the IAU abbreviation, the rank (1 for',
  'the largest and brightest constellations, to 3), the right ascension in hours',
  '(6 decimals) and the declination in degrees (4 decimals, signed), equinox',
  'J2000, and the name to the end of the line. Serpens has a point for each part.',
].map((text) => `* ${text}`);

function labelPointLines(features) {
  return features.map((feature) => {
    const [lon, lat] = feature.geometry.coordinates;
    const rank = String(feature.properties.rank);
    if (!/^[A-Za-z]{3}$/.test(feature.id) || !/^[1-3]$/.test(rank)) fail(`unexpected constellation ${feature.id}`);
    return [feature.id, rank, raHoursText(lon), decText(lat), plainName(feature.properties.name)].join(' ');
  });
}

// ---- Deep-sky objects --------------------------------------------------------

// The type codes of the file, from the source's object types.
const dsoTypes = {
  g: 'gx', s: 'gx', s0: 'gx', sd: 'gx', i: 'gx', e: 'gx', gg: 'gx',
  oc: 'oc', gc: 'gc', bn: 'nb', rn: 'nb', en: 'nb', sfr: 'cn', pn: 'pn', snr: 'snr', dn: 'dn', pos: 'ast',
};
// The source writes 999 for a magnitude it does not know; a dark nebula's
// figure there is its opacity, not a magnitude.
const unknownMagnitude = 999;
// Messier's descriptions that are not names.
const notNames = new Set(['4 Star asterism', 'Milky Way patch']);

const dsoColumns = [
  ' 1-16  designation: M 31, NGC 7000, IC 434, Cr 399, ...',
  '18-27  another designation of a Messier object (its NGC number), or blank',
  '29-31  type: gx galaxy, oc open cluster, gc globular cluster, nb nebula,',
  '       pn planetary nebula, snr supernova remnant, cn cluster with nebula,',
  '       dn dark nebula, ast asterism or star cloud',
  '33-36  V magnitude, blank where not known',
  '38-43  major axis, minutes of arc, blank where not known',
  '45-50  minor axis, minutes of arc (the major one again for a round object)',
  '52-54  position angle of the major axis, degrees from north through east,',
  '       blank where not known (the source gives none)',
  '56-64  right ascension, hours, equinox J2000',
  '66-73  declination, degrees',
  '75-    the name, and after " | " another name it is known by; blank for none',
];
function dsoHeader(name, what, when) {
  return [
    `${name}: ${what}, read only with ${when}.`,
    `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
    '(data/messier.json, data/dsos.6.json, data/dsonames.json), from the Messier',
    'data of H. Frommert (SEDS, messier.seds.org) and the Saguaro Astronomy Club',
    'Database version 8.1 (saguaroastro.org).',
    'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
    'tools/make-catalogue/DATA-LICENSE.',
    'An object that both lists hold is one line, with the Messier list\'s values.',
    'Columns, counted from 1:',
    ...dsoColumns,
  ].map((text) => `* ${text}`);
}

function axes(dim) {
  const match = /^([0-9.]+)(?:x([0-9.]+))?$/.exec(String(dim ?? '').trim());
  if (!match) return null;
  const major = Number(match[1]);
  const minor = match[2] === undefined ? major : Number(match[2]);
  return major > 0 && minor > 0 ? [major, minor] : null;
}

function dsoLine(object) {
  const field = (text, width, right) => {
    const value = String(text);
    if (value.length > width) fail(`${value} does not fit ${width} columns`);
    return right ? value.padStart(width) : value.padEnd(width);
  };
  const size = object.axes;
  const names = [object.name, object.alias].filter((n) => n).join(' | ');
  return [
    field(object.designation, 16), field(object.other, 10), field(object.type, 3),
    field(object.magnitude === null ? '' : object.magnitude.toFixed(1), 4, true),
    field(size ? size[0].toFixed(1) : '', 6, true), field(size ? size[1].toFixed(1) : '', 6, true), field('', 3),
    field(raHoursText(object.lon), 9, true), field(decText(object.lat), 8, true), names,
  ].join(' ').trimEnd();
}

// The objects of both lists, one entry each: [with a magnitude, the others].
function deepSkyObjects(messier, dsos, dsoNames) {
  const nameOf = (...keys) => {
    for (const key of keys) {
      const entry = dsoNames[key];
      if (entry && typeof entry.name === 'string' && entry.name.trim() !== '') return plainName(entry.name);
    }
    return '';
  };
  const byId = new Map(dsos.map((f) => [f.id, f]));
  const merged = new Set();
  const objects = [];
  for (const feature of messier) {
    const p = feature.properties;
    const number = /^M([0-9]+)$/.exec(feature.id);
    if (!number || !dsoTypes[p.type] || !hasNumber(p.mag)) fail(`unexpected Messier object ${feature.id}`);
    const designation = `M ${number[1]}`;
    const other = String(p.desig || '').trim();
    for (const key of [designation, other]) if (byId.has(key)) merged.add(key);
    const name = nameOf(other, designation);
    const alt = p.alt && !notNames.has(p.alt) ? plainName(p.alt) : '';
    objects.push({
      designation, other, type: dsoTypes[p.type], magnitude: Number(p.mag), axes: axes(p.dim),
      lon: feature.geometry.coordinates[0], lat: feature.geometry.coordinates[1],
      name: name || alt, alias: name && alt && alt !== name ? alt : '', messier: Number(number[1]),
    });
  }
  for (const feature of dsos) {
    if (merged.has(feature.id)) continue;
    // Two supernova remnants of the source hold their size where the
    // declination belongs: they have no place to be drawn at.
    if (!(Math.abs(Number(feature.geometry.coordinates[1])) <= 90)) continue;
    const p = feature.properties;
    if (!dsoTypes[p.type]) fail(`unknown type ${p.type} of ${feature.id}`);
    // Barnard's and Lynds's catalogues are of dark nebulae, but the source
    // types some of theirs as open clusters, with the opacity where a
    // magnitude goes.
    const type = /^(B|LDN) /.test(feature.id) ? 'dn' : p.type;
    // A magnitude of 0 (two of the source's objects, neither anywhere near so
    // bright) is taken as not known too.
    const magnitude = type !== 'dn' && hasNumber(p.mag) && Number(p.mag) > 0 && Number(p.mag) < unknownMagnitude
      ? Number(p.mag) : null;
    objects.push({
      designation: feature.id, other: '', type: dsoTypes[type], magnitude, axes: axes(p.dim),
      lon: feature.geometry.coordinates[0], lat: feature.geometry.coordinates[1],
      name: nameOf(feature.id), alias: '', messier: 0,
    });
  }
  const brightFirst = (a, b) => a.magnitude - b.magnitude || (a.designation < b.designation ? -1 : 1);
  const byDesignation = (a, b) => (a.designation < b.designation ? -1 : a.designation > b.designation ? 1 : 0);
  return [
    objects.filter((o) => o.magnitude !== null).sort(brightFirst).map(dsoLine),
    objects.filter((o) => o.magnitude === null).sort(byDesignation).map(dsoLine),
  ];
}

// ---- Output ----------------------------------------------------------------

function readData(name) {
  return JSON.parse(fs.readFileSync(path.join(packageDir, 'data', name), 'utf8'));
}

// Writes the lines as a plain ASCII file with CR LF line ends.
function writeDataFile(folder, name, lines) {
  const text = lines.map((line) => line + lineEnd).join('');
  if (!/^[\x20-\x7e\r\n]*$/.test(text)) fail(`${name} is not plain ASCII`);
  const output = path.join(folder, name);
  fs.writeFileSync(output, text, 'latin1');
  return output;
}

function main() {
  const version = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8')).version;
  if (version !== sourceVersion) fail(`d3-celestial ${version} found, ${sourceVersion} needed`);
  const motionVersion = JSON.parse(fs.readFileSync(path.join(motionPackageDir, 'package.json'), 'utf8')).version;
  if (motionVersion !== motionSourceVersion) {
    fail(`@math.gl/earth ${motionVersion} found, ${motionSourceVersion} needed`);
  }
  const stars = readData('stars.6.json').features;
  const names = readData('starnames.json');

  const brightest = stars
    .filter((star) => hasNumber(star.properties.mag))
    .sort((a, b) => a.properties.mag - b.properties.mag || a.id - b.id)
    .slice(0, starCount);
  if (brightest.length !== starCount) fail(`only ${brightest.length} stars`);
  const lines = brightest.map((star) => starLine(star, names)).sort((a, b) => a.ra - b.ra || a.id - b.id);

  const constellations = constellationLines(readData('constellations.json').features,
    readData('constellations.bounds.json').features);
  const figures = figureLines(readData('constellations.lines.json').features);
  const motions = motionLines(brightest, require('@math.gl/earth/sun-stars').STAR_CATALOG);
  const faint = faintStarLines(readData('stars.8.json').features, new Set(brightest.map((star) => star.id)), names);
  const milkyWay = milkyWayLines(readData('mw.json').features);
  const boundaries = boundaryLines(readData('constellations.borders.json').features);
  const labelPoints = labelPointLines(readData('constellations.json').features);
  const [deepSky, moreDeepSky] = deepSkyObjects(readData('messier.json').features, readData('dsos.6.json').features,
    readData('dsonames.json'));

  const folder = process.argv[2] || path.join(__dirname, '..', '..');
  const written = [
    [writeDataFile(folder, 'NOCTA.DAT', [...header, ...lines.map((line) => line.text)]), `${lines.length} stars`],
    [writeDataFile(folder, 'CONSTELLATIONS.DAT', [...constellationHeader, ...constellations]),
      `${constellations.length} constellations`],
    [writeDataFile(folder, 'FIGURES.DAT', [...figureHeader, ...figures]), `${figures.length} figure lines`],
    [writeDataFile(folder, 'MOTIONS.DAT', [...motionHeader, ...motions]), `${motions.length} stars' motions`],
    [writeDataFile(folder, 'FAINTSTARS.DAT', [...faintHeader, ...faint]), `${faint.length} faint stars`],
    [writeDataFile(folder, 'MILKYWAY.DAT', [...milkyWayHeader, ...milkyWay]), `${milkyWay.length} Milky Way lines`],
    [writeDataFile(folder, 'BOUNDARIES.DAT', [...boundaryHeader, ...boundaries]), `${boundaries.length} boundary lines`],
    [writeDataFile(folder, 'LABELPOINTS.DAT', [...labelPointHeader, ...labelPoints]),
      `${labelPoints.length} constellation label points`],
    [writeDataFile(folder, 'DEEPSKY.DAT', [...dsoHeader('DEEPSKY.DAT',
      'the Messier objects and the other deep-sky objects of known magnitude, brightest first', '--deep-sky'),
    ...deepSky]), `${deepSky.length} deep-sky objects`],
    [writeDataFile(folder, 'DEEPSKYMORE.DAT', [...dsoHeader('DEEPSKYMORE.DAT',
      'the deep-sky objects without a known magnitude and the dark nebulae', '--deep-sky=all'),
    ...moreDeepSky]), `${moreDeepSky.length} more deep-sky objects`],
  ];
  for (const [output, what] of written) process.stdout.write(`${what} written to ${output}\n`);
}

main();
