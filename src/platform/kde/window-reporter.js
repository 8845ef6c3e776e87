// Loaded into KWin by Morvane: tells Morvane's own D-Bus object about the windows on every
// change that matters to a capture (activation, stacking, a title, a rectangle, a window coming
// or going), so that Morvane answers window questions from its own record. Plasma 6 renamed the
// scripting names (clientList became windowList, activeClient activeWindow...); both are spoken.
var reporter = "%REPORTER%";
var plasma6 = typeof workspace.windowList === "function";

function allWindows() {
  return plasma6 ? workspace.windowList() : workspace.clientList();
}

function activeWindow() {
  return plasma6 ? workspace.activeWindow : workspace.activeClient;
}

function onCurrentDesktop(window) {
  if (window.onAllDesktops) return true;
  if (plasma6) return window.desktops.indexOf(workspace.currentDesktop) >= 0;
  return window.desktop === workspace.currentDesktop;
}

function rect(geometry) {
  return [Math.round(geometry.x), Math.round(geometry.y), Math.round(geometry.width),
          Math.round(geometry.height)];
}

function describe(window) {
  return {
    id: String(window.internalId),
    title: String(window.caption),
    class: String(window.resourceClass),
    pid: window.pid,
    frame: rect(window.frameGeometry),
    buffer: rect(window.bufferGeometry),
    minimised: window.minimized,
    shown: onCurrentDesktop(window),
    // A panel drawn by another shell than Plasma's (a layer surface) is no dock to KWin, but
    // like every panel it stays out of the taskbar and the window switcher.
    taskbar: window.dock || window.desktopWindow || (window.skipTaskbar && window.skipSwitcher)
  };
}

function report() {
  var windows = allWindows().slice();
  windows.sort(function(a, b) { return b.stackingOrder - a.stackingOrder; });
  var active = activeWindow();
  callDBus(reporter, "/org/morvane/KWinWindows", "org.morvane.KWinWindows", "report",
           JSON.stringify({active: active ? String(active.internalId) : "",
                           windows: windows.map(describe)}));
}

function watch(window) {
  window.captionChanged.connect(report);
  window.frameGeometryChanged.connect(report);
  window.stackingOrderChanged.connect(report);
  window.minimizedChanged.connect(report);
}

allWindows().forEach(watch);
(plasma6 ? workspace.windowAdded : workspace.clientAdded).connect(function(window) {
  watch(window);
  report();
});
(plasma6 ? workspace.windowRemoved : workspace.clientRemoved).connect(report);
(plasma6 ? workspace.windowActivated : workspace.clientActivated).connect(report);
workspace.currentDesktopChanged.connect(report);
report();
