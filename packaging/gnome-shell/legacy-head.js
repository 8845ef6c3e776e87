// GNOME 43 and 44: the extension as a script of the shell's own importer.
'use strict';

const {Clutter, Gio, GLib, Meta, Shell, cairo: Cairo} = imports.gi;
const Main = imports.ui.main;

