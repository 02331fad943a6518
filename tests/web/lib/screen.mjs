// Telling the game's screens apart by the colours of a few buttons, read from screenshots.
import { BUTTONS, buttonCentre, REFERENCE } from './layout.mjs';

// The box's rectangle in CSS pixels, from its centre and its size at the canvas's scale.
export function buttonRect(box, frame) {
  const scale = Math.min(frame.width / REFERENCE.width, frame.height / REFERENCE.height);
  const c = buttonCentre(box, frame);
  const w = box.size[0] * scale;
  const h = box.size[1] * scale;
  return { x: c.x - w / 2, y: c.y - h / 2, w, h };
}

// What each pixel counts as. Hues in degrees; the game's orange is #ff8a2b, its blue #3a9dff,
// an advert's backdrop #0c0f17.
export function classify(r, g, b) {
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  if (max < 34) return 'dark';
  const sat = max === 0 ? 0 : (max - min) / max;
  if (sat < 0.45 || max < 150) return 'other';
  let hue;
  if (max === r) hue = (60 * (g - b)) / (max - min);
  else if (max === g) hue = 120 + (60 * (b - r)) / (max - min);
  else hue = 240 + (60 * (r - g)) / (max - min);
  if (hue < 0) hue += 360;
  if (hue >= 14 && hue <= 40 && max >= 190) return 'orange';
  if (hue >= 195 && hue <= 225) return 'blue';
  return 'other';
}

// Runs in the page: decodes a PNG screenshot and counts each class's share of every region
// (regions in screenshot pixels). `classifySource` is classify's text, so one rule serves both sides.
export async function regionSharesInPage(pngBase64, regions, classifySource) {
  const sortOf = new Function(`return (${classifySource})`)();
  const img = new Image();
  img.src = `data:image/png;base64,${pngBase64}`;
  await img.decode();
  const canvas = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(img, 0, 0);
  const out = {};
  for (const [name, r] of Object.entries(regions)) {
    const x = Math.max(0, Math.round(r.x));
    const y = Math.max(0, Math.round(r.y));
    const w = Math.max(1, Math.min(img.naturalWidth - x, Math.round(r.w)));
    const h = Math.max(1, Math.min(img.naturalHeight - y, Math.round(r.h)));
    const px = ctx.getImageData(x, y, w, h).data;
    const counts = { dark: 0, orange: 0, blue: 0, other: 0 };
    for (let i = 0; i < px.length; i += 4) counts[sortOf(px[i], px[i + 1], px[i + 2])]++;
    const n = px.length / 4;
    out[name] = Object.fromEntries(Object.entries(counts).map(([k, v]) => [k, v / n]));
  }
  return out;
}

// Runs in the page: the share of pixels in `r` (screenshot pixels) that differ between two PNG
// screenshots by more than `tolerance` in some channel.
export async function regionDifferenceInPage(pngA, pngB, r, tolerance) {
  const pixels = async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const canvas = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.drawImage(img, 0, 0);
    return ctx.getImageData(Math.round(r.x), Math.round(r.y), Math.round(r.w), Math.round(r.h)).data;
  };
  const [a, b] = await Promise.all([pixels(pngA), pixels(pngB)]);
  let differing = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > tolerance)
      differing++;
  }
  return differing / (a.length / 4);
}

// The regions the screens are told apart by, in screenshot pixels.
export function probeRegions(frame, pixelRatio) {
  const scaled = (r) => ({ x: r.x * pixelRatio, y: r.y * pixelRatio, w: r.w * pixelRatio, h: r.h * pixelRatio });
  const pause = { anchor: [1, 1], offset: [-34, -34], size: [124, 124] };
  return {
    fight: scaled(buttonRect(BUTTONS.fight, frame)),
    attack: scaled(buttonRect(BUTTONS.attack, frame)),
    pause: scaled(buttonRect(pause, frame)),
    whole: scaled({ x: frame.left, y: frame.top, w: frame.width, h: frame.height }),
  };
}

// Which screen the shares describe: 'menu', 'fight', 'advert' or 'unknown' (loading, a panel...).
// An advert's dark card comes first: its orange call to action sits where FIGHT is.
export function screenOf(shares) {
  if (shares.whole.dark > 0.3) return 'advert';
  if (shares.fight.orange > 0.35) return 'menu';
  if (shares.attack.orange > 0.25 && shares.pause.blue > 0.3) return 'fight';
  return 'unknown';
}
