// Frame-time figures from requestAnimationFrame timestamps.

// The p-th percentile (0..100) of `values`, by linear interpolation between closest ranks.
export function percentile(values, p) {
  if (values.length === 0) throw new Error('percentile of no values');
  const sorted = [...values].sort((a, b) => a - b);
  const rank = (Math.min(Math.max(p, 0), 100) / 100) * (sorted.length - 1);
  const lo = Math.floor(rank);
  const hi = Math.ceil(rank);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - lo);
}

// Deltas between consecutive timestamps, summarised; null with fewer than two frames.
export function frameStats(timestamps) {
  const deltas = [];
  for (let i = 1; i < timestamps.length; ++i) deltas.push(timestamps[i] - timestamps[i - 1]);
  if (deltas.length === 0) return null;
  return {
    frames: deltas.length,
    medianMs: percentile(deltas, 50),
    p95Ms: percentile(deltas, 95),
    maxMs: Math.max(...deltas),
    fps: (1000 * deltas.length) / (timestamps[timestamps.length - 1] - timestamps[0]),
  };
}

// Runs in the page: resolves to the requestAnimationFrame timestamps of `ms` milliseconds.
export function recordFrameTimestamps(ms) {
  return new Promise((resolve) => {
    const stamps = [];
    const step = (t) => {
      stamps.push(t);
      if (t - stamps[0] < ms) requestAnimationFrame(step);
      else resolve(stamps);
    };
    requestAnimationFrame(step);
  });
}
