// Touches through the DevTools protocol, as a touch screen delivers them: each finger its own
// point with its own id, several held at once.
export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();  // id -> {x, y}
    this.nextId = 1;
  }

  points() {
    return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
  }

  // Puts a new finger down at `at`; returns its id.
  async press(at) {
    const id = this.nextId++;
    this.down.set(id, { x: at.x, y: at.y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
    return id;
  }

  // The held fingers report again where they are, as a real screen does while they rest on it.
  async hold() {
    if (this.down.size === 0) return;
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }

  // Lifts one finger; the others stay down.
  async lift(id) {
    if (!this.down.delete(id)) throw new Error(`finger ${id} is not down`);
    if (this.down.size === 0) {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
    }
  }

  async liftAll() {
    this.down.clear();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A short tap with one finger.
  async tap(at, holdMs = 90) {
    const id = await this.press(at);
    await new Promise((r) => setTimeout(r, holdMs));
    await this.lift(id);
  }
}
