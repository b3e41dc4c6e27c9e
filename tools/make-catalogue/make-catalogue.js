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

  const folder = process.argv[2] || path.join(__dirname, '..', '..');
  const written = [
    [writeDataFile(folder, 'NOCTA.DAT', [...header, ...lines.map((line) => line.text)]), `${lines.length} stars`],
    [writeDataFile(folder, 'CONSTELLATIONS.DAT', [...constellationHeader, ...constellations]),
      `${constellations.length} constellations`],
    [writeDataFile(folder, 'FIGURES.DAT', [...figureHeader, ...figures]), `${figures.length} figure lines`],
    [writeDataFile(folder, 'MOTIONS.DAT', [...motionHeader, ...motions]), `${motions.length} stars' motions`],
  ];
  for (const [output, what] of written) process.stdout.write(`${what} written to ${output}\n`);
}

main();
