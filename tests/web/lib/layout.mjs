// Where the game's buttons are on the page. The game lays its UI out on a canvas of reference
// 1920x1080 units, scaled to fit the window whole (the spare length goes to the anchors), y up.
// The boxes below are copied from game/ui (MenuLayout.cpp, HudLayout.cpp) and
// game/ads/AdOverlayViews.cpp: each is UiLayout::At(anchor, offset, size) on the full canvas.

export const REFERENCE = { width: 1920, height: 1080 };

export const BUTTONS = {
  // Main menu: starts the current level.
  fight: { anchor: [0.5, 0], offset: [120, 70], size: [600, 180] },
  // The hero card's upgrade (by coins, or by a rewarded video while the coins are short) and
  // its stat rows (level, health, attack: now and after the upgrade).
  upgrade: { anchor: [1, 0.5], offset: [-190, -179], size: [560, 130] },
  heroStats: { anchor: [1, 0.5], offset: [-140, 50], size: [660, 292] },
  // Fight HUD.
  moveLeft: { anchor: [0, 0], offset: [44, 40], size: [210, 210] },
  moveRight: { anchor: [0, 0], offset: [290, 40], size: [210, 210] },
  attack: { anchor: [1, 0], offset: [-44, 36], size: [240, 240] },
  jump: { anchor: [1, 0], offset: [-312, 30], size: [176, 176] },
  // A full-screen advert's close button (the interstitial can be closed after 2.5 s).
  adClose: { anchor: [1, 1], offset: [-40, -40], size: [120, 120] },
  // The menu's coin balance (the number in the coin bar, top right).
  coinBalance: { anchor: [1, 1], offset: [-145, -50], size: [230, 96] },
  // Not a button: a band across the fight's world, above the HUD's buttons and below its bars.
  worldBand: { anchor: [0.5, 0.5], offset: [0, 60], size: [1400, 420] },
  // The app-open card's button.
  adContinue: { anchor: [0.5, 0], offset: [0, 180], size: [620, 140] },
};

// The centre of `box` in CSS pixels of a `width` x `height` canvas element placed at
// (`left`, `top`) on the page.
export function buttonCentre(box, { width, height, left = 0, top = 0 }) {
  const scale = Math.min(width / REFERENCE.width, height / REFERENCE.height);
  const canvas = { w: width / scale, h: height / scale };
  // The box's own anchor point sits on the same point of the canvas, shifted by the offset.
  const cx = box.anchor[0] * canvas.w + box.offset[0] + (0.5 - box.anchor[0]) * box.size[0];
  const cy = box.anchor[1] * canvas.h + box.offset[1] + (0.5 - box.anchor[1]) * box.size[1];
  return { x: left + cx * scale, y: top + (canvas.h - cy) * scale };
}
