# Every C++ source file of the repository, listed once (the test
# Build.EverySourceFileIsListed fails while one is missing), and the compiler
# flags that they are built with. Included by the main build (CMakeLists.txt), the fuzz build
# (fuzz/CMakeLists.txt) and the web build (web/CMakeLists.txt); a new file joins
# its list here. Paths are relative to the repository's root.

get_filename_component(NOCTA_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# A map must be the same pixels on every machine: plain IEEE doubles, evaluated
# in the order the formulas are written, no contraction into fused multiply-adds.
set(NOCTA_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
set(NOCTA_WARNING_FLAGS -Wall -Wextra)

# The system's own logic: no OS or library calls beyond the C++ standard library.
set(NOCTA_CORE_SOURCES
  almanac/bodyFacts.cpp
  almanac/constellationLookup.cpp
  almanac/magnitudes.cpp
  ephemeris/skyVector.cpp
  catalogue/colourClass.cpp
  catalogue/loadCatalogue.cpp
  catalogue/starLine.cpp
  display/Screen.cpp
  display/bodyGlyphs.cpp
  display/consoleFormat.cpp
  display/consoleHelpers.cpp
  display/font.cpp
  display/fontData.cpp
  display/labels.cpp
  display/moonPhase.cpp
  display/picture.cpp
  driver/computeBodies.cpp
  driver/exploreMap.cpp
  driver/liveClock.cpp
  driver/loadStars.cpp
  driver/mapMoves.cpp
  driver/skyVectors.cpp
  map/atlasStyle.cpp
  map/buildSheet.cpp
  map/horizonMarks.cpp
  map/legend.cpp
  map/deepSkyLayer.cpp
  map/extraSky.cpp
  map/faintStarLayer.cpp
  map/mapAdditions.cpp
  map/mapLabels.cpp
  map/mapLines.cpp
  map/mapList.cpp
  map/mapObjects.cpp
  map/mapPointer.cpp
  map/mapSvg.cpp
  map/mapText.cpp
  map/milkyWayFill.cpp
  map/milkyWayLayer.cpp
  map/horizonClip.cpp
  map/moonAge.cpp
  map/pageLayout.cpp
  map/placeOnMap.cpp
  map/savedForms.cpp
  driver/plotPass.cpp
  driver/projection.cpp
  driver/runChart.cpp
  driver/unproject.cpp
  driver/viewTime.cpp
  map/sheetMargins.cpp
  map/sheetPanel.cpp
  map/skyLines.cpp
  ephemeris/angles.cpp
  ephemeris/calendar.cpp
  ephemeris/decimal.cpp
  ephemeris/ecliptic.cpp
  ephemeris/kepler.cpp
  ephemeris/moon.cpp
  ephemeris/planets.cpp
  ephemeris/sun.cpp
  ephemeris/wholeTurns.cpp
  model/model1980.cpp
  names/base64Digits.cpp
  names/boundaries.cpp
  names/closestNames.cpp
  names/constellations.cpp
  names/coordinates.cpp
  names/dataLines.cpp
  names/deepSky.cpp
  names/deepSkyNames.cpp
  names/designations.cpp
  names/faintStars.cpp
  names/figures.cpp
  names/foldedKey.cpp
  names/gazetteerText.cpp
  names/lineStream.cpp
  names/milkyWay.cpp
  names/places.cpp
  names/skyNames.cpp
  names/starNames.cpp
  request/answerNotes.cpp
  request/readValues.cpp
  driver/valueTexts.cpp)

# The console: its input and output halves, the window wait, the terminal's
# owner and the messages it holds while a picture is up. In the program's
# platform layer, and the batch console of the fuzz target that pipes input
# through it.
set(NOCTA_CONSOLE_SOURCES
  platform/console/ansiOutput.cpp
  platform/console/consoleOutput.cpp
  platform/console/keySequence.cpp
  platform/console/messages.cpp
  platform/console/mouseReport.cpp
  platform/console/pipedInput.cpp
  platform/console/plainOutput.cpp
  platform/console/presenterWait.cpp
  platform/console/terminal.cpp
  platform/console/terminalInput.cpp
  platform/console/textConsole.cpp
  platform/writeAll.cpp)

# The rest of the adapters to the OS and to libraries linked into the program.
set(NOCTA_PLATFORM_SOURCES
  platform/files/diskCatalogue.cpp
  platform/modules/displayChoice.cpp
  platform/modules/executablePath.cpp
  platform/modules/handOverMarker.cpp
  platform/modules/sheetModule.cpp
  platform/files/pictureSaver.cpp
  platform/files/pngEncoder.cpp
  platform/files/pngSaver.cpp
  platform/files/prefaulted.cpp
  platform/files/safeFile.cpp
  platform/standardStreams.cpp
  platform/modules/terminalModule.cpp
  platform/modules/windowModule.cpp)

# The precise ephemeris, over ERFA.
set(NOCTA_PRECISE_SOURCES
  precise/PreciseModel.cpp
  precise/deltaT.cpp
  precise/pluto.cpp
  precise/preciseSky.cpp
  precise/starMotions.cpp)

# The sky from a place: sidereal time, the horizon, refraction, parallax,
# rising and setting, the night's events, and local times as text.
set(NOCTA_OBSERVER_SOURCES
  observer/civilTime.cpp
  observer/crossings.cpp
  observer/horizontal.cpp
  observer/localTimeText.cpp
  observer/nightEvents.cpp
  observer/observerInstant.cpp
  observer/observerModel1980.cpp
  observer/parallax.cpp
  observer/readObserverTime.cpp
  observer/refraction.cpp
  observer/riseSet.cpp
  observer/siderealTime.cpp
  observer/standing.cpp
  observer/topocentricModel.cpp
  observer/tzifFooter.cpp)
# The precise model's view from a place, over ERFA.
set(NOCTA_OBSERVER_PRECISE_SOURCES
  observer/preciseObserverModel.cpp)
# Local time from the system's time-zone database, over date/tz, for the
# program linked dynamically; the one linked statically knows UT alone and
# hands a run that needs a zone to the other.
set(NOCTA_ZONES_SOURCES
  observer/timeZone.cpp)
set(NOCTA_UNIVERSAL_ZONE_SOURCES
  observer/universalZone.cpp)

# The almanac's reports over the precise model: the events of an interval and
# the night at a place.
set(NOCTA_ALMANAC_SOURCES
  almanac/events.cpp
  almanac/eventsText.cpp
  almanac/sampledSiderealTime.cpp
  almanac/sampledSky.cpp
  almanac/tonight.cpp
  almanac/tonightText.cpp)
# The reports that --tonight and --events print, from the options.
set(NOCTA_ALMANAC_RUN_SOURCES
  app/almanacRun.cpp)

# The modules the program opens at run time: the window and the speaker (SDL2),
# the picture in the terminal (libchafa), the charts for paper (cairo).
set(NOCTA_SDL_SOURCES
  platform/modules/sdl/sdlPicture.cpp
  platform/modules/sdl/sdlSetup.cpp
  platform/modules/sdl/sdlSound.cpp
  platform/modules/sdl/sdlWindow.cpp
  platform/modules/sdl/x11Connection.cpp)
set(NOCTA_CAIRO_SOURCES
  platform/modules/cairo/cairoPainter.cpp)
set(NOCTA_CHAFA_SOURCES
  platform/modules/chafa/cellColours.cpp
  platform/modules/chafa/chafaCanvas.cpp
  platform/modules/chafa/kittyImage.cpp
  platform/modules/chafa/sixelQuery.cpp
  platform/modules/chafa/terminalFacts.cpp
  platform/modules/chafa/terminalPicture.cpp)

# The program itself; its reading of the command line and the chart it puts
# together from it, shared with the page and the tests. Each program is linked
# with one of the two ways to its modules (see platform/modules/moduleLoader.h):
# the one linked statically hands a run that needs them to the one linked
# dynamically (moduleRelay.cpp), which, like everything else that opens them,
# loads them itself (moduleLoader.cpp).
set(NOCTA_APP_SOURCES
  app/main.cpp)
set(NOCTA_MODULE_LOADER_SOURCES
  platform/modules/moduleLoader.cpp)
set(NOCTA_MODULE_RELAY_SOURCES
  platform/modules/moduleRelay.cpp)
set(NOCTA_OPTIONS_SOURCES
  app/almanacOptions.cpp
  app/chartAssembly.cpp
  app/namedCentre.cpp
  app/observerFacts.cpp
  app/observerOptions.cpp
  app/observerRequest.cpp
  app/optionSetters.cpp
  app/optionTable.cpp
  app/options.cpp
  app/placeRun.cpp
  app/placeView.cpp)

# The tool that draws the package's icons (cmake/packaging.cmake).
set(NOCTA_ICON_TOOL_SOURCES
  tools/make-icon/makeIcon.cpp)

# The tool that draws the README's legend of the symbols (tools/legend).
set(NOCTA_LEGEND_TOOL_SOURCES
  tools/legend/makeLegend.cpp)

# The web page's program (web/CMakeLists.txt), around the same core.
set(NOCTA_WEB_SOURCES
  web/WebConsole.cpp
  web/WebPresenter.cpp
  web/addressWords.cpp
  web/dialogueValues.cpp
  web/intlZones.cpp
  web/pageFiles.cpp
  web/webMain.cpp)
# The page's two programs: the default one, and the one with the precise model
# over ERFA compiled from third_party/erfa/ (web/pagePrecise.h).
set(NOCTA_WEB_DEFAULT_SOURCES
  web/withoutPrecise.cpp)
set(NOCTA_WEB_PRECISE_SOURCES
  web/withPrecise.cpp)

# The test suite: one file of tests per module, and the code that only tests
# need (the shared fakes are headers beside them in tests/).
set(NOCTA_TEST_SOURCES
  tests/almanacEvents_test.cpp
  tests/almanacRun_test.cpp
  tests/almanacFacts_test.cpp
  tests/almanacTonight_test.cpp
  tests/angles_test.cpp
  tests/batchRun_test.cpp
  tests/bodyGlyphs_test.cpp
  tests/boundedCatalogue_test.cpp
  tests/calendar_test.cpp
  tests/chartAssembly_test.cpp
  tests/catalogueFile_test.cpp
  tests/catalogueMemory_test.cpp
  tests/catalogue_test.cpp
  tests/chartSheet_test.cpp
  tests/horizonClip_test.cpp
  tests/chartDriver_test.cpp
  tests/commandLine_test.cpp
  tests/computeBodies_test.cpp
  tests/consoleHalves_test.cpp
  tests/consoleHelpers_test.cpp
  tests/decimal_test.cpp
  tests/deltaT_test.cpp
  tests/ephemerisReference_test.cpp
  tests/exitStatus_test.cpp
  tests/exploreMap_test.cpp
  tests/liveClock_test.cpp
  tests/font_test.cpp
  tests/handOver_test.cpp
  tests/install_test.cpp
  tests/kepler_test.cpp
  tests/labels_test.cpp
  tests/localTime_test.cpp
  tests/legend_test.cpp
  tests/mapEndToEnd_test.cpp
  tests/mapLabels_test.cpp
  tests/mapList_test.cpp
  tests/mapMoves_test.cpp
  tests/mapObjects_test.cpp
  tests/mapPictures_test.cpp
  tests/mapSvg_test.cpp
  tests/moduleRelay_test.cpp
  tests/moon_test.cpp
  tests/mouseReport_test.cpp
  tests/names_test.cpp
  tests/observerReference_test.cpp
  tests/observerSky_test.cpp
  tests/optionTable_test.cpp
  tests/paperCharts_test.cpp
  tests/options_test.cpp
  tests/picture_test.cpp
  tests/placeMaps_test.cpp
  tests/placeRun_test.cpp
  tests/places_test.cpp
  tests/planets_test.cpp
  tests/plotPass_test.cpp
  tests/pngSaver_test.cpp
  tests/preciseEphemeris_test.cpp
  tests/preciseMap_test.cpp
  tests/projection_test.cpp
  tests/readTheMap_test.cpp
  tests/pty_smoke_test.cpp
  tests/readValues_test.cpp
  tests/saveTargets_test.cpp
  tests/screen_test.cpp
  tests/skyData_test.cpp
  tests/skyLayers_test.cpp
  tests/skyLines_test.cpp
  tests/sound_test.cpp
  tests/starMotions_test.cpp
  tests/sun_test.cpp
  tests/suspend_test.cpp
  tests/terminalConsole_test.cpp
  tests/terminalMoves_test.cpp
  tests/terminalLive_test.cpp
  tests/terminalOwner_test.cpp
  tests/terminalPicture_test.cpp
  tests/terminalPointer_test.cpp
  tests/viewTime_test.cpp
  tests/wholeTurns_test.cpp
  tests/windowMoves_test.cpp
  tests/windowLive_test.cpp
  tests/windowPointer_test.cpp
  tests/window_test.cpp)
set(NOCTA_TEST_SUPPORT_SOURCES
  tests/readPng.cpp)

# The benchmarks, one executable.
set(NOCTA_BENCH_SOURCES
  bench/almanac_bench.cpp
  bench/computeBodies_bench.cpp
  bench/liveRedraw_bench.cpp
  bench/loadCatalogue_bench.cpp
  bench/placeMap_bench.cpp
  bench/places_bench.cpp
  bench/plotPass_bench.cpp
  bench/skyLayers_bench.cpp
  bench/skyLines_bench.cpp
  bench/textLabels_bench.cpp)

# The round-robin harnesses for whole runs and for interactive runs, and the
# bare start they are measured against: programs of their own, linked with
# nothing of NOCTA.
set(NOCTA_BENCH_TOOL_SOURCES
  bench/bareStart.cpp
  bench/interactiveRun.cpp
  bench/roundRobin.cpp)

# The libFuzzer targets (fuzz/CMakeLists.txt), one program each, named after
# its file.
set(NOCTA_FUZZ_SOURCES
  fuzz/batchFuzz.cpp
  fuzz/catalogueFuzz.cpp
  fuzz/chartFuzz.cpp
  fuzz/dateFuzz.cpp
  fuzz/numberFuzz.cpp
  fuzz/placesFuzz.cpp
  fuzz/requestFuzz.cpp
  fuzz/skyFilesFuzz.cpp)

# Every list above, by the word between NOCTA_ and _SOURCES in its name; a new
# list joins here too.
set(NOCTA_SOURCE_GROUPS CORE CONSOLE PLATFORM PRECISE OBSERVER OBSERVER_PRECISE ZONES UNIVERSAL_ZONE ALMANAC ALMANAC_RUN SDL CAIRO CHAFA APP MODULE_LOADER MODULE_RELAY OPTIONS ICON_TOOL LEGEND_TOOL WEB WEB_DEFAULT WEB_PRECISE TEST TEST_SUPPORT BENCH BENCH_TOOL FUZZ)
foreach(group ${NOCTA_SOURCE_GROUPS})
  list(TRANSFORM NOCTA_${group}_SOURCES PREPEND "${NOCTA_ROOT}/")
endforeach()
