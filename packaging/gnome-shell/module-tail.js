
export default class MorvaneExtension extends Extension {
  enable() {
    this._service = new MorvaneService();
    this._service.enable();
  }

  disable() {
    this._service.disable();
    this._service = null;
  }
}
