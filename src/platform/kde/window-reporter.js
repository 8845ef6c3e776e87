// Loaded into KWin by Morvane: tells Morvane's own D-Bus object about the windows on every
// change that matters to a capture (activation, stacking, a title, a rectangle, a window coming
// or going), so that Morvane answers window questions from its own record.
var reporter = "%REPORTER%";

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
    shown: window.onAllDesktops || window.desktop === workspace.currentDesktop,
    taskbar: window.dock || window.desktopWindow
  };
}

function report() {
  var windows = workspace.clientList().slice();
  windows.sort(function(a, b) { return b.stackingOrder - a.stackingOrder; });
  var active = workspace.activeClient;
  callDBus(reporter, "/org/morvane/KWinWindows", "org.morvane.KWinWindows", "report",
           JSON.stringify({active: active ? String(active.internalId) : "",
                           windows: windows.map(describe)}));
}

function watch(window) {
  window.captionChanged.connect(report);
  window.frameGeometryChanged.connect(report);
  window.stackingOrderChanged.connect(report);
}

workspace.clientList().forEach(watch);
workspace.clientAdded.connect(function(window) { watch(window); report(); });
workspace.clientRemoved.connect(report);
workspace.clientActivated.connect(report);
workspace.clientMinimized.connect(report);
workspace.clientUnminimized.connect(report);
workspace.currentDesktopChanged.connect(report);
report();
