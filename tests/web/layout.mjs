// Compares two screenshots by their layout: both are scaled down to a
// small picture in a page, where blurs and the rasteriser's last bits no
// longer count, and the mean difference of their colours is measured.
const width = 64;
const height = 36;

export async function compareLayout(page, firstPng, secondPng) {
  const first = 'data:image/png;base64,' + Buffer.from(firstPng).toString('base64');
  const second = 'data:image/png;base64,' + Buffer.from(secondPng).toString('base64');
  return page.evaluate(async (first, second, width, height) => {
    async function pixels(source) {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, width, height);
      return { data: context.getImageData(0, 0, width, height).data, size: [image.width, image.height] };
    }
    const a = await pixels(first);
    const b = await pixels(second);
    let sum = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]) / 255;
    }
    return { meanDifference: sum / (width * height * 3), sizes: [a.size, b.size] };
  }, first, second, width, height);
}
