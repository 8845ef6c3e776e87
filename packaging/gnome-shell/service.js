// The body shared by both extension formats: the wrapper around it brings Cairo, Clutter, Gio,
// GLib, Meta, Shell and Main into scope. It only answers questions and forwards events; every decision is Morvane's.

const BUS_NAME = 'org.morvane.Shell';
const OBJECT_PATH = '/org/morvane/Shell';
// The only program served: the session bus already keeps other users out, and the caller's
// executable must bear our program's name.
const PROGRAM_NAME = 'morvane';

const INTERFACE = `
<node>
  <interface name="org.morvane.Shell">
    <method name="PrimaryMonitor">
      <arg type="(iiii)" direction="out" name="geometry"/>
    </method>
    <method name="Windows">
      <arg type="aa{sv}" direction="out" name="windows"/>
    </method>
    <method name="Activate">
      <arg type="t" direction="in" name="window"/>
      <arg type="b" direction="out" name="found"/>
    </method>
    <method name="GrabAccelerator">
      <arg type="s" direction="in" name="accelerator"/>
      <arg type="u" direction="out" name="action"/>
    </method>
    <method name="UngrabAccelerator">
      <arg type="u" direction="in" name="action"/>
      <arg type="b" direction="out" name="released"/>
    </method>
    <method name="Screenshot">
      <arg type="b" direction="in" name="cursor"/>
      <arg type="h" direction="in" name="pipe"/>
    </method>
    <method name="ScreenshotArea">
      <arg type="(iiii)" direction="in" name="area"/>
      <arg type="h" direction="in" name="pipe"/>
    </method>
    <method name="WatchClipboard"/>
    <method name="ClipboardTypes">
      <arg type="as" direction="out" name="types"/>
    </method>
    <method name="ClipboardData">
      <arg type="s" direction="in" name="type"/>
      <arg type="h" direction="in" name="pipe"/>
    </method>
    <method name="WatchButtons"/>
    <signal name="AcceleratorActivated">
      <arg type="u" name="action"/>
    </signal>
    <signal name="ClipboardChanged"/>
    <signal name="ButtonReleased">
      <arg type="u" name="button"/>
    </signal>
  </interface>
</node>`;

// Pictures of the stage come at the scale its views are drawn at, above 1 where monitors are
// scaled in a logical layout (fractional scaling): 1920x1080 pixels for a 960x540 stage at 2.
// Every rectangle is told in those pixels, so that the program cuts from a picture exactly what
// it asked for, at the resolution the screen shows.
function pictureScale() {
  const stage = global.stage;
  const [, , , scale] = stage.get_capture_final_size(
    new Cairo.RectangleInt({x: 0, y: 0, width: stage.width, height: stage.height}));
  return scale;
}

function rectangle(rect, scale) {
  const left = Math.round(rect.x * scale);
  const top = Math.round(rect.y * scale);
  return new GLib.Variant('(iiii)', [left, top, Math.round((rect.x + rect.width) * scale) - left,
    Math.round((rect.y + rect.height) * scale) - top]);
}

function describe(window, scale) {
  const frame = window.get_frame_rect();
  const workspace = global.workspace_manager.get_active_workspace();
  return {
    id: new GLib.Variant('t', window.get_id()),
    title: new GLib.Variant('s', window.get_title() ?? ''),
    class: new GLib.Variant('s', window.get_wm_class() ?? ''),
    pid: new GLib.Variant('i', window.get_pid()),
    frame: rectangle(frame, scale),
    client: rectangle(window.frame_rect_to_client_rect(frame), scale),
    focused: new GLib.Variant('b', global.display.focus_window === window),
    minimized: new GLib.Variant('b', window.minimized),
    visible: new GLib.Variant('b', window.showing_on_its_workspace() &&
                                   window.located_on_workspace(workspace)),
    panel: new GLib.Variant('b', [Meta.WindowType.DOCK, Meta.WindowType.DESKTOP]
                                     .includes(window.get_window_type())),
  };
}

// A stream onto the descriptor a caller passed as argument `index`. The descriptors are taken
// out of the message, which the garbage collector may keep for long: the caller sees the end of
// the data once the stream is closed.
function pipeOf(invocation, index) {
  const fds = invocation.get_message().get_unix_fd_list().steal_fds();
  fds.filter((fd, i) => i !== index).forEach(fd => GLib.close(fd));
  return new Gio.UnixOutputStream({fd: fds[index], close_fd: true});
}

function closeQuietly(stream) {
  try {
    stream.close(null);
  } catch (e) {
    // the reader went away; nothing is left to tell
  }
}

class MorvaneService {
  enable() {
    this._allowed = new Set();
    this._actions = new Map();  // action -> the caller that grabbed it
    this._clipboardWatchers = new Set();
    this._buttonWatchers = new Set();
    this._nameWatches = new Map();
    this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
    this._object.export(Gio.DBus.session, OBJECT_PATH);
    this._owner = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
                                                 Gio.BusNameOwnerFlags.NONE, null, null);
    this._accelerator = global.display.connect('accelerator-activated',
                                               (display, action) => this._activated(action));
    this._selection = global.display.get_selection();
    this._ownerChanged = this._selection.connect('owner-changed', (selection, type) => {
      if (type === Meta.SelectionType.SELECTION_CLIPBOARD)
        this._tell(this._clipboardWatchers, 'ClipboardChanged', null);
    });
    this._stageEvent = global.stage.connect('captured-event', (actor, event) => {
      if (event.type() === Clutter.EventType.BUTTON_RELEASE && this._buttonWatchers.size > 0)
        this._tell(this._buttonWatchers, 'ButtonReleased',
                   new GLib.Variant('(u)', [event.get_button()]));
      return Clutter.EVENT_PROPAGATE;
    });
  }

  disable() {
    global.stage.disconnect(this._stageEvent);
    this._selection.disconnect(this._ownerChanged);
    global.display.disconnect(this._accelerator);
    for (const action of [...this._actions.keys()])
      this._ungrab(action);
    for (const watch of this._nameWatches.values())
      Gio.bus_unwatch_name(watch);
    Gio.bus_unown_name(this._owner);
    this._object.unexport();
    this._object = null;
  }

  // Runs `answer` for an allowed caller, or refuses the call. A caller once checked is
  // remembered: a unique name is never given again.
  _serve(invocation, answer) {
    const sender = invocation.get_sender();
    const run = () => {
      try {
        answer(sender);
      } catch (e) {
        invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, String(e));
      }
    };
    if (this._allowed.has(sender)) {
      run();
      return;
    }
    Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
      'GetConnectionCredentials', new GLib.Variant('(s)', [sender]), null,
      Gio.DBusCallFlags.NONE, -1, null, (connection, result) => {
        if (!this._object)
          return;
        let allowed = false;
        try {
          const credentials = connection.call_finish(result).deepUnpack()[0];
          const pid = credentials.ProcessID.deepUnpack();
          const uid = credentials.UnixUserID.deepUnpack();
          const program = GLib.file_read_link(`/proc/${pid}/exe`);
          allowed = uid === new Gio.Credentials().get_unix_user() &&
                    GLib.path_get_basename(program) === PROGRAM_NAME;
        } catch (e) {
          allowed = false;
        }
        if (!allowed) {
          invocation.return_error_literal(Gio.DBusError, Gio.DBusError.ACCESS_DENIED,
                                          'Only Morvane may use this service');
          return;
        }
        this._allowed.add(sender);
        this._watchCaller(sender);
        run();
      });
  }

  // Whatever a caller held is let go when it leaves the bus, however it ended.
  _watchCaller(sender) {
    this._nameWatches.set(sender, Gio.bus_watch_name_on_connection(Gio.DBus.session, sender,
      Gio.BusNameWatcherFlags.NONE, null, () => this._forget(sender)));
  }

  _forget(sender) {
    Gio.bus_unwatch_name(this._nameWatches.get(sender));
    this._nameWatches.delete(sender);
    this._allowed.delete(sender);
    this._clipboardWatchers.delete(sender);
    this._buttonWatchers.delete(sender);
    for (const [action, holder] of [...this._actions])
      if (holder === sender)
        this._ungrab(action);
  }

  // Signals go to the callers that asked for them only.
  _tell(callers, signal, parameters) {
    for (const caller of callers)
      Gio.DBus.session.emit_signal(caller, OBJECT_PATH, BUS_NAME, signal, parameters);
  }

  _activated(action) {
    const holder = this._actions.get(action);
    if (holder)
      this._tell([holder], 'AcceleratorActivated', new GLib.Variant('(u)', [action]));
  }

  _ungrab(action) {
    this._actions.delete(action);
    Main.wm.allowKeybinding(Meta.external_binding_name_for_action(action), Shell.ActionMode.NONE);
    return global.display.ungrab_accelerator(action);
  }

  PrimaryMonitorAsync(parameters, invocation) {
    this._serve(invocation, () => {
      invocation.return_value(new GLib.Variant('((iiii))',
        [rectangle(Main.layoutManager.primaryMonitor, pictureScale()).deepUnpack()]));
    });
  }

  // Every window a user would call one, bottom of the stacking order first.
  WindowsAsync(parameters, invocation) {
    this._serve(invocation, () => {
      const scale = pictureScale();
      const windows = global.get_window_actors()
        .map(actor => actor.get_meta_window())
        .filter(window => window && !window.is_override_redirect())
        .map(window => describe(window, scale));
      invocation.return_value(new GLib.Variant('(aa{sv})', [windows]));
    });
  }

  ActivateAsync([id], invocation) {
    this._serve(invocation, () => {
      const actor = global.get_window_actors().find(a => a.get_meta_window()?.get_id() === id);
      if (actor)
        Main.activateWindow(actor.get_meta_window());
      invocation.return_value(new GLib.Variant('(b)', [actor !== undefined]));
    });
  }

  // 0 when the keys are held already, by the shell or another program.
  GrabAcceleratorAsync([accelerator], invocation) {
    this._serve(invocation, sender => {
      const action = global.display.grab_accelerator(accelerator, Meta.KeyBindingFlags.NONE);
      if (action !== Meta.KeyBindingAction.NONE) {
        this._actions.set(action, sender);
        Main.wm.allowKeybinding(Meta.external_binding_name_for_action(action),
                                Shell.ActionMode.ALL);
      }
      invocation.return_value(new GLib.Variant('(u)', [action]));
    });
  }

  UngrabAcceleratorAsync([action], invocation) {
    this._serve(invocation, sender => {
      const held = this._actions.get(action) === sender;
      invocation.return_value(new GLib.Variant('(b)', [held && this._ungrab(action)]));
    });
  }

  // The whole stage as PNG into the caller's pipe, closed at the end. The call is answered at
  // once so that the caller reads while the picture is written.
  ScreenshotAsync([cursor, pipe], invocation) {
    this._serve(invocation, () => {
      const stream = pipeOf(invocation, pipe);
      invocation.return_value(null);
      new Shell.Screenshot().screenshot(cursor, stream, (shooter, result) => {
        try {
          shooter.screenshot_finish(result);
        } finally {
          closeQuietly(stream);
        }
      });
    });
  }

  // An area of the stage (x, y, width, height), without the cursor, the same way: a window is
  // much less to draw and encode than the whole stage. The shell draws an area at the scale of
  // its monitors, a picture larger than the area on a scaled one: that is refused, and the
  // caller cuts the area from the whole stage instead. So is any area where the stage's
  // pictures are scaled, whose rectangles are told in the pictures' pixels.
  ScreenshotAreaAsync([[x, y, width, height], pipe], invocation) {
    this._serve(invocation, () => {
      const scaled = pictureScale() !== 1 || Main.layoutManager.monitors.some(monitor =>
        x < monitor.x + monitor.width && monitor.x < x + width &&
        y < monitor.y + monitor.height && monitor.y < y + height &&
        global.display.get_monitor_scale(monitor.index) !== 1);
      if (scaled) {
        invocation.return_error_literal(Gio.DBusError, Gio.DBusError.NOT_SUPPORTED,
          'the area lies on a scaled monitor');
        return;
      }
      const stream = pipeOf(invocation, pipe);
      invocation.return_value(null);
      new Shell.Screenshot().screenshot_area(x, y, width, height, stream, (shooter, result) => {
        try {
          shooter.screenshot_area_finish(result);
        } finally {
          closeQuietly(stream);
        }
      });
    });
  }

  WatchClipboardAsync(parameters, invocation) {
    this._serve(invocation, sender => {
      this._clipboardWatchers.add(sender);
      invocation.return_value(null);
    });
  }

  ClipboardTypesAsync(parameters, invocation) {
    this._serve(invocation, () => {
      const types = this._selection.get_mimetypes(Meta.SelectionType.SELECTION_CLIPBOARD);
      invocation.return_value(new GLib.Variant('(as)', [types]));
    });
  }

  // The clipboard's contents of `type` into the caller's pipe, closed at the end; answered at
  // once as a picture is.
  ClipboardDataAsync([type, pipe], invocation) {
    this._serve(invocation, () => {
      const stream = pipeOf(invocation, pipe);
      invocation.return_value(null);
      this._selection.transfer_async(Meta.SelectionType.SELECTION_CLIPBOARD, type, -1, stream,
        null, (selection, result) => {
          try {
            selection.transfer_finish(result);
          } finally {
            closeQuietly(stream);
          }
        });
    });
  }

  WatchButtonsAsync(parameters, invocation) {
    this._serve(invocation, sender => {
      this._buttonWatchers.add(sender);
      invocation.return_value(null);
    });
  }
}
