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

  // Lifts one finger; the others stay down. Chromium reads a touchEnd's points as the ones
  // lifted (an empty list lifts every finger).
  async lift(id) {
    const p = this.down.get(id);
    if (!p) throw new Error(`finger ${id} is not down`);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: p.x, y: p.y, id }] });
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
